// Real faults, raised by the processor or by the system, under the guard.
#include "fault_guard.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// Reads the head of this thread's exception registration chain from fs:0, the same place the guard
// links its record into. A test compares it before and after a guarded call to see whether the
// call left a record behind.
void* registrationChain() {
  void* head;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}

// The volatile store to address zero cannot be dropped by the compiler, so the processor really
// faults.
void writeThroughNull(void*) { *static_cast<volatile int*>(nullptr) = 1; }

void readFarAway(void*) {
  // Reads near the top of the 32-bit address space, which a user-mode process cannot read. This
  // gives a read fault at an address other than null.
  volatile int value = *reinterpret_cast<volatile int*>(0xFFFFFFF0u);
  (void)value;
}

void divideByZero(void* context) {
  // The divisor is read through the pointer at run time, so it is 0 here without being a constant.
  // cltd spreads eax into edx, and idivl then divides edx:eax by zero, which makes the processor
  // raise its divide error.
  int zero = *static_cast<int*>(context);
  int quotient = 1000;
  // In assembly: the compiler turns a division it can see into other code.
  asm volatile("cltd\n\tidivl %1" : "+a"(quotient) : "r"(zero) : "edx", "cc");
  (void)quotient;
}

// A software exception raised by the system rather than by the processor; no test looks at its
// code.
void raiseOwnException(void*) { RaiseException(0xE0001234, 0, 0, nullptr); }

void countAndReturn(void* context) { ++*static_cast<int*>(context); }

TEST(FaultGuardTest, CatchesRealFaultsAndTheProgramGoesOn) {
  int zero = 0;
  const struct {
    const char* what;
    void (*call)(void*);
  } faults[] = {
      {"write through null", writeThroughNull},
      {"read far away", readFarAway},
      {"divide by zero", divideByZero},
      {"raised exception", raiseOwnException},
  };
  void* chain = registrationChain();
  for (const auto& fault : faults) {
    // Every call gets &zero, and only divideByZero reads it. The chain check shows that the guard
    // unhooks its record on the fault path just as it does on the normal one.
    EXPECT_FALSE(RunUnderFaultGuard(fault.call, &zero)) << fault.what;
    EXPECT_EQ(chain, registrationChain()) << fault.what;
  }
}

TEST(FaultGuardTest, ACallThatReturnsRunsOnceAndLeavesTheChainAsItWas) {
  int count = 0;
  void* chain = registrationChain();

  EXPECT_TRUE(RunUnderFaultGuard(countAndReturn, &count));

  EXPECT_EQ(1, count);
  EXPECT_EQ(chain, registrationChain());
}

TEST(FaultGuardTest, ManyFaultsInARowLeaveTheStackAndChainAsTheyWere) {
  void* chain = registrationChain();
  // Two thousand faults in a row, so any stack or registration record left behind by each run
  // would add up. ASSERT stops at the first failing run and reports its index.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_FALSE(RunUnderFaultGuard(writeThroughNull, nullptr)) << i;
  }
  EXPECT_EQ(chain, registrationChain());
  int count = 0;
  EXPECT_TRUE(RunUnderFaultGuard(countAndReturn, &count));
}

void faultInsideAnInnerGuard(void* context) {
  *static_cast<bool*>(context) = RunUnderFaultGuard(writeThroughNull, nullptr);
}

TEST(FaultGuardTest, AnInnerGuardTakesItsOwnFault) {
  // Starts as true, so a false can only come from the inner guard. The outer call itself returns
  // normally and reports true.
  bool innerResult = true;

  EXPECT_TRUE(RunUnderFaultGuard(faultInsideAnInnerGuard, &innerResult));

  EXPECT_FALSE(innerResult);
}

DWORD WINAPI faultOnAThreadOfItsOwn(void* context) {
  // fs:0 belongs to each thread, so the guard links into this new thread's own chain.
  bool caught = !RunUnderFaultGuard(writeThroughNull, nullptr);
  *static_cast<bool*>(context) = caught;
  return 0;
}

TEST(FaultGuardTest, GuardsAFaultOnAnotherThread) {
  bool caught = false;
  HANDLE thread =
      CreateThread(nullptr, 0, faultOnAThreadOfItsOwn, &caught, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  // Waits ten seconds at most, so a thread that never ends fails the test rather than hanging it.
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 10000));
  CloseHandle(thread);

  EXPECT_TRUE(caught);
}

}  // namespace
