#pragma once
// One call from the event loop for any number of requests made before it runs: for work that a
// burst of signals asks for but whose result only the last request decides.

#include <QObject>
#include <functional>

class TQueuedOnce : public QObject {
    Q_OBJECT
  public:
    explicit TQueuedOnce(std::function<void()> work, QObject* parent = nullptr);

    // Posts the work unless it is posted already; it runs once the current event has ended.
    void Request();
    bool Pending() const { return FPending; }

  private:
    std::function<void()> FWork;
    bool FPending = false;
};
