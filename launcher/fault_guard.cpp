#include "fault_guard.h"

#include <windows.h>

#include <setjmp.h>

namespace {

// An exception registration record with where to resume after a fault.
struct FaultGuardRecord {
  FaultGuardRecord* next;
  void* handler;
  jmp_buf resume;
};

FaultGuardRecord* chainHead() {
  FaultGuardRecord* head;
  asm volatile("movl %%fs:0, %0" : "=r"(head));
  return head;
}

void setChainHead(FaultGuardRecord* head) {
  asm volatile("movl %0, %%fs:0" : : "r"(head) : "memory");
}

// Accepts every exception. The runtime's longjmp unwinds the records above
// ours (those of the faulting code and of the system's dispatcher) and
// resumes in RunUnderFaultGuard.
EXCEPTION_DISPOSITION __cdecl onFault(EXCEPTION_RECORD* exception, void* record,
                                      CONTEXT*, void*) {
  if (exception->ExceptionFlags &
      (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
    return ExceptionContinueSearch;
  }
  longjmp(static_cast<FaultGuardRecord*>(record)->resume, 1);
}

}  // namespace

bool RunUnderFaultGuard(void (*call)(void* context), void* context) {
  FaultGuardRecord record;
  record.handler = reinterpret_cast<void*>(onFault);
  record.next = chainHead();
  setChainHead(&record);
  if (setjmp(record.resume) == 0) {
    call(context);
    setChainHead(record.next);
    return true;
  }
  setChainHead(record.next);
  return false;
}
