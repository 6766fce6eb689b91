#include "core/equation_parameters.h"

#include <gtest/gtest.h>

#include "core/equation_system.h"
#include "core/exceptions.h"
#include "fault_testing.h"

namespace newton3 {
namespace {

void ExpectInUse(const EquationParameters& expected) {
  EXPECT_EQ(a, expected.a);
  EXPECT_EQ(b, expected.b);
  EXPECT_EQ(c, expected.c);
}

class ScopedParametersTest : public testing::ArithmeticTest {
 protected:
  void SetUp() override {
    ArithmeticTest::SetUp();
    a = 5, b = 2, c = 1;
  }
};

// Each scope gives back what it found, also when a fault of its solve
// leaves it, so that the next solve on the thread starts from the same.
TEST_F(ScopedParametersTest, GiveBackWhatTheyFoundOnEveryWayOut) {
  {
    const ScopedParameters outer({-2, 1, 1e-20L});
    ExpectInUse({-2, 1, 1e-20L});
    {
      const ScopedParameters inner({7, 0, 3});
      ExpectInUse({7, 0, 3});
    }
    ExpectInUse({-2, 1, 1e-20L});
  }
  ExpectInUse({5, 2, 1});

  const Extended x[3] = {1, 1, 1};
  try {
    const ScopedParameters zeroB({5, 0, 1});
    EquationValue(2, 3, x);
    ADD_FAILURE() << "1/b with b = 0 did not fault";
  } catch (const EZeroDivide&) {
  }
  ExpectInUse({5, 2, 1});
}

}  // namespace
}  // namespace newton3
