#include "engine/core/threads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace kv {

namespace {

thread_local int t_mainThreadMarker = 0;
std::atomic<uint32_t> g_failNextStart{0};

struct MainThreadMarker {
  MainThreadMarker() { Thread_MarkMainThread(); }
} g_markMainThread;

struct StartRecord {
  Thread* thread;
  int priority;
};

// Linux has no per-thread priority classes for ordinary threads; the nice
// value of the thread is the closest match. Failures (no privilege) leave
// the default.
void ApplyPriority(int priority) {
  int nice = 0;
  switch (priority) {
    case Thread::kPriorityBelowNormal:
      nice = 5;
      break;
    case Thread::kPriorityNormal:
      nice = 0;
      break;
    case Thread::kPriorityTimeCritical:
      nice = -10;
      break;
    default:
      return;
  }
  const pid_t tid = static_cast<pid_t>(syscall(SYS_gettid));
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
}

}  // namespace

Thread::Thread() = default;

Thread::~Thread() {
  if (started_) Stop();
}

bool Thread::Start(Entry entry, void* userData, int priority) {
  if (started_) WaitForExit();
  {
    MutexLock lock(termMutex_);
    stopRequest_ = false;  // a thread started again runs until asked again
  }
  userData_ = userData;
  entry_ = entry;
  lastError_ = 0;
  running_.store(true, std::memory_order_release);

  uint32_t injected = g_failNextStart.exchange(0);
  int rc = 0;
  auto* record = new StartRecord{this, priority};
  if (injected != 0) {
    rc = static_cast<int>(injected);
  } else {
    rc = pthread_create(&handle_, nullptr, &Thread::StartRoutine, record);
  }
  if (rc != 0) {
    delete record;
    lastError_ = static_cast<uint32_t>(rc);
    running_.store(false, std::memory_order_release);
    return false;
  }
  started_ = true;
  return true;
}

void* Thread::StartRoutine(void* raw) {
  auto* record = static_cast<StartRecord*>(raw);
  Thread* self = record->thread;
  const int priority = record->priority;
  delete record;
  t_mainThreadMarker = 0;
  ApplyPriority(priority);
  int result = self->entry_ ? self->entry_(self) : 0;
  self->exitCode_.store(result, std::memory_order_release);
  self->running_.store(false, std::memory_order_release);
  return nullptr;
}

void Thread::WaitForExit() {
  if (!started_) return;
  pthread_join(handle_, nullptr);
  started_ = false;
}

void Thread::RequestStop() {
  MutexLock lock(termMutex_);
  stopRequest_ = true;
}

bool Thread::StopRequested() {
  MutexLock lock(termMutex_);
  return stopRequest_;
}

void Thread::Stop() {
  RequestStop();
  WaitForExit();
}

void Thread_FailNextStart(uint32_t errorCode) { g_failNextStart.store(errorCode); }

void Thread_Sleep(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Thread_MarkMainThread() { t_mainThreadMarker = 1; }

bool Thread_IsMainThread() { return t_mainThreadMarker == 1; }

}  // namespace kv
