// Locks and worker threads.
//
// Lock order for the whole engine: "HttpMutex" before "DsMutex";
// "MemoryManagerMutex" is always the innermost lock (the memory manager
// takes no other lock, and any thread may allocate while holding others).
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <pthread.h>

namespace kv {

// A named, re-entrant lock: the thread that holds it may lock it again.
// The name documents the lock and is not stored.
class Mutex {
 public:
  explicit Mutex(const char* name = nullptr) {}
  ~Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Kept for code that names a lock after construction; the lock is
  // already usable, so this does nothing.
  void Init(const char* name) {}
  bool Lock() {
    mutex_.lock();
    return true;
  }
  bool TryLock() { return mutex_.try_lock(); }
  int Unlock() {
    mutex_.unlock();
    return 0;
  }

 private:
  std::recursive_mutex mutex_;
};

// Holds a Mutex for one scope.
class MutexLock {
 public:
  explicit MutexLock(Mutex& m) : m_(m) { m_.Lock(); }
  ~MutexLock() { m_.Unlock(); }
  MutexLock(const MutexLock&) = delete;
  MutexLock& operator=(const MutexLock&) = delete;

 private:
  Mutex& m_;
};

// A worker thread with a stop request guarded by its own "TermMutex".
class Thread {
 public:
  using Entry = int (*)(Thread* thread);

  // Priority: 0 below normal, 1 normal, 2 time critical; others: default.
  static constexpr int kPriorityBelowNormal = 0;
  static constexpr int kPriorityNormal = 1;
  static constexpr int kPriorityTimeCritical = 2;

  Thread();
  // Requests a stop and waits for the thread when it was started.
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the entry on a new thread (a stop request of an earlier run is
  // forgotten). False when the thread could not be made; LastError() then
  // holds the system's error code.
  bool Start(Entry entry, void* userData, int priority);
  // Waits without limit for the thread to end (nothing when not started).
  void WaitForExit();
  // Sets the stop request under the "TermMutex" and waits for the thread.
  void Stop();

  void RequestStop();
  bool StopRequested();
  bool IsRunning() const { return running_.load(std::memory_order_acquire); }
  uint32_t LastError() const { return lastError_; }
  void* UserData() const { return userData_; }
  int ExitCode() const { return exitCode_.load(std::memory_order_acquire); }
  bool spare = false;  // free flag for the owner's use

 private:
  static void* StartRoutine(void* self);

  pthread_t handle_{};
  bool started_ = false;
  uint32_t lastError_ = 0;
  bool stopRequest_ = false;
  std::atomic<bool> running_{false};
  std::atomic<int> exitCode_{0};
  void* userData_ = nullptr;
  Entry entry_ = nullptr;
  Mutex termMutex_{"TermMutex"};
};

// Test seam: the next Thread::Start fails with this system error code
// (once). 0 clears it.
void Thread_FailNextStart(uint32_t errorCode);

void Thread_Sleep(uint32_t milliseconds);

// The main-thread marker: 1 on the main thread, 0 on every worker. The
// thread that runs the program's static initialisers marks itself; the
// runner may call Thread_MarkMainThread again first thing at start-up.
void Thread_MarkMainThread();
bool Thread_IsMainThread();

}  // namespace kv
