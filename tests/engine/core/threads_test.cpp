#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>

#include "engine/core/threads.h"

namespace kv {
namespace {

TEST(Threads, FailedStartKeepsTheErrorAndIsNotRunning) {
  Thread t;
  Thread_FailNextStart(EAGAIN);
  EXPECT_FALSE(t.Start([](Thread*) { return 0; }, nullptr, Thread::kPriorityNormal));
  EXPECT_EQ(t.LastError(), static_cast<uint32_t>(EAGAIN));
  EXPECT_FALSE(t.IsRunning());
  // The injected failure is used once; the next start works.
  EXPECT_TRUE(t.Start([](Thread*) { return 5; }, nullptr, Thread::kPriorityNormal));
  t.WaitForExit();
  EXPECT_EQ(t.LastError(), 0u);
  EXPECT_EQ(t.ExitCode(), 5);
}

TEST(Threads, RunningClearsAfterEntryReturnsWithoutWaiting) {
  std::atomic<bool> release{false};
  Thread t;
  ASSERT_TRUE(t.Start(
      [](Thread* self) {
        auto* gate = static_cast<std::atomic<bool>*>(self->UserData());
        while (!gate->load()) Thread_Sleep(1);
        return 0;
      },
      &release, Thread::kPriorityBelowNormal));
  EXPECT_TRUE(t.IsRunning());
  release = true;
  // Nobody joins: poll the flag (bounded).
  for (int i = 0; i < 5000 && t.IsRunning(); ++i) Thread_Sleep(1);
  EXPECT_FALSE(t.IsRunning());
}

TEST(Threads, WorkerSeesStopRequestAndIsNotMainThread) {
  struct Shared {
    std::atomic<int> loops{0};
    std::atomic<int> workerIsMain{-1};
  } shared;
  Thread t;
  ASSERT_TRUE(t.Start(
      [](Thread* self) {
        auto* s = static_cast<Shared*>(self->UserData());
        s->workerIsMain = Thread_IsMainThread() ? 1 : 0;
        while (!self->StopRequested()) {
          ++s->loops;
          Thread_Sleep(1);
        }
        return 7;
      },
      &shared, Thread::kPriorityTimeCritical));
  while (shared.loops.load() == 0) Thread_Sleep(1);
  t.Stop();
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(t.ExitCode(), 7);
  EXPECT_EQ(shared.workerIsMain.load(), 0);
  EXPECT_TRUE(Thread_IsMainThread());
}

// A stopped thread started again runs until it is asked to stop again.
TEST(Threads, ARestartedThreadForgetsTheEarlierStopRequest) {
  std::atomic<int> loops{0};
  Thread t;
  const Thread::Entry counting = [](Thread* self) {
    auto* n = static_cast<std::atomic<int>*>(self->UserData());
    while (!self->StopRequested()) {
      ++*n;
      Thread_Sleep(1);
    }
    return 0;
  };
  ASSERT_TRUE(t.Start(counting, &loops, Thread::kPriorityNormal));
  t.Stop();
  loops = 0;
  ASSERT_TRUE(t.Start(counting, &loops, Thread::kPriorityNormal));
  for (int i = 0; i < 2000 && loops.load() < 3; ++i) Thread_Sleep(1);
  EXPECT_GE(loops.load(), 3) << "the second run did not stop at once";
  EXPECT_TRUE(t.IsRunning());
  t.Stop();
  EXPECT_FALSE(t.IsRunning());
}

TEST(Threads, NestedLockDoesNotBlock) {
  Mutex m("DsMutex");
  EXPECT_TRUE(m.Lock());
  EXPECT_TRUE(m.Lock());
  EXPECT_TRUE(m.TryLock());
  EXPECT_EQ(m.Unlock(), 0);
  EXPECT_EQ(m.Unlock(), 0);
  EXPECT_EQ(m.Unlock(), 0);
}

TEST(Threads, MutexExcludesOtherThreads) {
  Mutex m("HttpMutex");
  int counter = 0;
  auto work = [](Thread* self) {
    auto* pair = static_cast<std::pair<Mutex*, int*>*>(self->UserData());
    for (int i = 0; i < 20000; ++i) {
      MutexLock lock(*pair->first);
      ++*pair->second;
    }
    return 0;
  };
  std::pair<Mutex*, int*> shared{&m, &counter};
  Thread a, b;
  ASSERT_TRUE(a.Start(work, &shared, 99));
  ASSERT_TRUE(b.Start(work, &shared, 99));
  a.WaitForExit();
  b.WaitForExit();
  EXPECT_EQ(counter, 40000);
}

TEST(Threads, DestructorStopsARunningThread) {
  std::atomic<bool> finished{false};
  {
    Thread t;
    ASSERT_TRUE(t.Start(
        [](Thread* self) {
          while (!self->StopRequested()) Thread_Sleep(1);
          static_cast<std::atomic<bool>*>(self->UserData())->store(true);
          return 0;
        },
        &finished, 1));
  }
  EXPECT_TRUE(finished.load());
}

}  // namespace
}  // namespace kv
