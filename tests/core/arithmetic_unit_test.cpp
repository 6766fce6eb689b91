/*
 * Checks how the x87 unit is set up, how faults become exceptions, and that neither faults nor
 * masked sections leave anything behind. The control, status and tag words are read before and
 * after a computation and compared whole. Results are compared bit for bit, since a wrong rounding
 * or precision setting might show only in the last place.
 */
#include "core/arithmetic_unit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "core/exceptions.h"
#include "fault_testing.h"

namespace newton3 {
namespace {

using testing::ArithmeticTest;
using testing::FaultOf;
using testing::SameBits;

// Bit 6 of the control word is reserved and reads as 1.
constexpr std::uint16_t kReservedBit = 0x0040;

// The whole status word is compared, condition codes included, so equality here is strict.
struct UnitState {
  std::uint16_t control, status, tag;
  bool operator==(const UnitState&) const = default;
};

UnitState CurrentState() { return {ReadControlWord(), ReadStatusWord(), ReadTagWord()}; }

// A fault flag raised behind the checked arithmetic's back, as a C library
// call or masked code elsewhere would leave it.
void LeaveStrayFaultFlags() {
  // Volatile operands make the division happen at run time. With the fault masked, it yields
  // infinity and leaves only the flag.
  volatile Extended zero = 0;
  volatile Extended result = 1 / zero;
  (void)result;
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_NE(ReadStatusWord() & ZeroDivideFlag, 0);
}

TEST_F(ArithmeticTest, StartupLoadsTheMaskedFormOfTheStartupWord) {
  EXPECT_EQ(ReadControlWord() & ~kReservedBit, MaskedForm(StartupControlWord));
  // 0x0F00 covers the precision field in bits 8 and 9 and the rounding field in bits 10 and 11.
  EXPECT_EQ(MaskedForm(StartupControlWord) & 0x0F00, StartupControlWord & 0x0F00)
      << "precision and rounding stay those of the start-up word";
  EXPECT_EQ(ReadStatusWord() & 0x3F, 0);
  // The tag word has two bits for each of the eight registers, and 11 means empty, so 0xFFFF is an
  // empty stack.
  EXPECT_EQ(ReadTagWord(), 0xFFFF);
}

TEST_F(ArithmeticTest, ConstantInstructionsLoadTheNearestValues) {
  Extended ln2, log2e;
  // The unit rounds its built-in constants by the current rounding mode. Under truncation ln 2
  // would end in AB instead of AC, and log2(e) in BB instead of BC, so this also guards the mode
  // that the logarithm and exponential rely on.
  asm("fldln2" : "=t"(ln2));
  asm("fldl2e" : "=t"(log2e));
  EXPECT_TRUE(SameBits(MakeExtended(0x3FFE, 0xB17217F7D1CF79ACull), ln2));
  EXPECT_TRUE(SameBits(MakeExtended(0x3FFF, 0xB8AA3B295C17F0BCull), log2e));
}

// The most derived class of the exception held, and its message.
std::pair<std::string, std::string> ClassAndMessage(std::exception_ptr exception) {
  // The first handler that matches wins, so the base class Exception has to stay last; placed
  // earlier it would hide the classes derived from it.
  try {
    std::rethrow_exception(exception);
  } catch (const EInvalidOp& e) {
    return {"EInvalidOp", e.Message()};
  } catch (const EZeroDivide& e) {
    return {"EZeroDivide", e.Message()};
  } catch (const EOverflow& e) {
    return {"EOverflow", e.Message()};
  } catch (const EUnderflow& e) {
    return {"EUnderflow", e.Message()};
  } catch (const EDivByZero& e) {
    return {"EDivByZero", e.Message()};
  } catch (const EIntOverflow& e) {
    return {"EIntOverflow", e.Message()};
  } catch (const ERangeError& e) {
    return {"ERangeError", e.Message()};
  } catch (const Exception& e) {
    return {"Exception", e.Message()};
  }
}

TEST(Exceptions, FaultKindsMapToTheirClassesAndMessages) {
  struct Case {
    FaultKind kind;
    const char* className;
    const char* message;
  };
  // Several kinds share a class: a stack fault and an inexact result count as invalid operations,
  // and a denormal operand as an underflow. Division by zero has separate classes for floating
  // point and integers.
  const Case cases[] = {
      {FaultKind::InvalidOperation, "EInvalidOp", "Invalid floating point operation"},
      {FaultKind::StackFault, "EInvalidOp", "Invalid floating point operation"},
      {FaultKind::InexactResult, "EInvalidOp", "Invalid floating point operation"},
      {FaultKind::ZeroDivide, "EZeroDivide", "Floating point division by zero"},
      {FaultKind::Overflow, "EOverflow", "Floating point overflow"},
      {FaultKind::Underflow, "EUnderflow", "Floating point underflow"},
      {FaultKind::DenormalOperand, "EUnderflow", "Floating point underflow"},
      {FaultKind::IntegerZeroDivide, "EDivByZero", "Division by zero"},
      {FaultKind::IntegerOverflow, "EIntOverflow", "Integer overflow"},
      {FaultKind::BoundRangeExceeded, "ERangeError", "Range check error"},
  };
  for (const Case& c : cases) {
    const auto [className, message] = ClassAndMessage(FaultToException(c.kind));
    EXPECT_EQ(className, c.className) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

TEST(Exceptions, AbortIsNoExternalFault) {
  const EAbort abort;
  // Going through a base pointer makes this a run-time check of the object's real class. A handler
  // for EExternal must not catch an abort.
  EXPECT_EQ(dynamic_cast<const EExternal*>(static_cast<const Exception*>(&abort)), nullptr);
}

// One computation that faults with each class; after each the unit must be
// exactly as after start-up, and a computation must give the same bits.
TEST_F(ArithmeticTest, EveryFaultLeavesTheStartupState) {
  const UnitState startup = CurrentState();
  // Computed before the first fault, so that later results can be held against an undisturbed one.
  const Extended reference = ExtPow(3, 0.5L);
  struct Case {
    const char* fault;
    std::function<void()> computation;
  };
  // The overflows are far beyond the range: 2^20000 against a limit of 2^16384, and e^100000,
  // which is about 10^43429. 1e30 does not fit the 64-bit integer that ExtTrunc returns.
  const Case cases[] = {
      {"EInvalidOp", [] { ExtLn(-1); }},
      {"EZeroDivide", [] { Div(1, 0); }},
      {"EOverflow", [] { ExtPow(2, 20000); }},
      {"EInvalidOp", [] { ExtTrunc(1e30L); }},
      {"EOverflow", [] { ExtExp(1e5L); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(FaultOf(c.computation), c.fault);
    // Compared before the power is computed again, so this is the state that the fault itself
    // left.
    EXPECT_EQ(CurrentState(), startup);
    EXPECT_TRUE(SameBits(reference, ExtPow(3, 0.5L)));
  }
}

TEST_F(ArithmeticTest, StrayFlagsNeverBecomeFaults) {
  const std::function<void()> entries[] = {
      [] { ExtPow(2, 0.5L); }, [] { ExtLn(2); }, [] { ExtExp(1); },
      [] { ExtIntPow(2, -3); }, [] { ExtTrunc(2.5L); },
  };
  for (const auto& entry : entries) {
    // Raised anew for each entry, because an earlier one may have cleared the flag.
    LeaveStrayFaultFlags();
    EXPECT_EQ(FaultOf(entry), "none");
  }
}

TEST_F(ArithmeticTest, MaskedSectionComputesWithoutFaultsAndRestores) {
  const UnitState before = CurrentState();
  // The returned word is the caller's own control word; it has to be kept and handed to
  // LeaveMaskedSection.
  const std::uint16_t saved = EnterMaskedSection();
  EXPECT_EQ(saved, before.control);
  EXPECT_EQ(ReadControlWord() & ~kReservedBit, MaskedSectionControlWord);
  EXPECT_FALSE(MaskedSectionFaults());

  volatile Extended zero = 0, huge = MakeExtended(0x7FFE, 0xFFFFFFFFFFFFFFFFull);
  // The volatile operands keep this division and the product below between entering the section
  // and asking for its faults.
  volatile Extended quotient = 1 / zero;
  EXPECT_FALSE(MaskedSectionFaults()) << "a division by zero is not looked at";
  volatile Extended product = huge * 2;
  EXPECT_TRUE(MaskedSectionFaults()) << "overflow";
  (void)quotient;
  (void)product;

  LeaveMaskedSection(saved);
  // Equal status words show that leaving also drops the zero divide and overflow flags raised
  // inside.
  EXPECT_EQ(CurrentState(), before);
  EXPECT_EQ(FaultOf([] { ExtPow(2, 0.5L); }), "none");
}

TEST_F(ArithmeticTest, MaskedSectionReportsInvalidOperations) {
  const std::uint16_t saved = EnterMaskedSection();
  volatile Extended zero = 0;
  // 0 / 0 has no value, so the masked unit delivers a NaN and raises the invalid operation flag,
  // which the section does report.
  volatile Extended nan = zero / zero;
  (void)nan;
  EXPECT_TRUE(MaskedSectionFaults());
  LeaveMaskedSection(saved);
  EXPECT_EQ(ReadStatusWord() & 0x3F, 0);
}

}  // namespace
}  // namespace newton3
