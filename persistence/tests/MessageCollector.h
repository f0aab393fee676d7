/*
 * The constructor swaps its own lambda in as the message sink and keeps the old one, which the
 * destructor puts back, so nested collectors must end in reverse order.
 */
#pragma once
// Installs a message sink that records every framework message for the life of the object.

#include <string>
#include <vector>

#include "UniErrors.h"

class MessageCollector {
  public:
    explicit MessageCollector(int answer = mrOk) {
        previous_ = SetUniListMessageSink([this, answer](const std::string& msg, TMsgDlgType, unsigned, int) {
            messages.push_back(msg);
            return answer;
        });
    }
    ~MessageCollector() { SetUniListMessageSink(std::move(previous_)); }
    // The installed lambda holds this, so a copy would have its own messages but no sink feeding
    // them.
    MessageCollector(const MessageCollector&) = delete;
    MessageCollector& operator=(const MessageCollector&) = delete;

    bool Contains(const std::string& part) const {
        for (const std::string& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> messages;

  private:
    TUniListMessageSink previous_;
};
