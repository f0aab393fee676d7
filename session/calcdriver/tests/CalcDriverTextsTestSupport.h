#pragma once
// A test suite base that binds the British texts for the whole suite and unbinds them after it,
// so that the rows and messages under test read as an engineer would see them.

#include <gtest/gtest.h>

#include "GetResources.h"

template <typename Base = testing::Test>
class WithBritishTexts : public Base {
  protected:
    static void SetUpTestSuite() {
        resources_ = new TGetResources(lseng);
        SetTextProvider(resources_);
    }
    static void TearDownTestSuite() {
        SetTextProvider(nullptr);
        delete resources_;
        resources_ = nullptr;
    }

  private:
    static inline TGetResources* resources_ = nullptr;
};
