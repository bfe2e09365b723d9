#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/events/Clock.h"
#include "platform/events/FrameLoop.h"
#include "platform/ext/ExtensionContext.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/io/Log.h"
#include "tests/support/EchoStandIn.h"

namespace platform {
namespace {

using testkit::EchoStandIn;

// A stand-in whose own behaviour throws, as a faulty desktop stand-in might.
class BrokenStandIn : public ExtensionStandIn {
 public:
  BrokenStandIn() : ExtensionStandIn("test.broken") {}

 protected:
  // The exception must not reach the caller: the call is expected to give a failed result with
  // this text as its error.
  ExtensionResult respond(std::string_view, const std::vector<ExtensionValue>&) override {
    throw std::logic_error("native crash");
  }
};

class ExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogSink([this](LogLevel, std::string_view tag, std::string_view text) {
      if (tag == "ext") log_.emplace_back(text);
    });
    echo_ = std::make_shared<EchoStandIn>();
    ExtensionRegistry::current().install(echo_);
    context_ = ExtensionContext::create(EchoStandIn::kId);
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
    // context_ without a check.
    ASSERT_NE(context_, nullptr);
    // The first argument is the key under which removeStatusListener later finds this listener.
    context_->addStatusListener(this, [this](const ExtensionStatus& s) { heard_.push_back(s.code + ":" + s.level); });
  }
  void TearDown() override {
    ExtensionRegistry::current().reset();
    setLogSink(nullptr);
  }

  // Must stand before loop_, which is built from it: members are made in this order and destroyed
  // in reverse.
  VirtualClock clock_;
  FrameLoop loop_{clock_};
  std::shared_ptr<EchoStandIn> echo_;
  std::shared_ptr<ExtensionContext> context_;
  std::vector<std::string> heard_;
  std::vector<std::string> log_;
};

TEST_F(ExtensionTest, CallsAnswerAndEveryCallIsLogged) {
  const ExtensionResult r = context_->call("echo", {std::string("unit-1"), int64_t{3}, 0.5, true});
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value, ExtensionValue(std::string("unit-1")));
  EXPECT_EQ(context_->call("echo").value, ExtensionValue{});

  const ExtensionResult unknown = context_->call("QLFNothing");
  EXPECT_FALSE(unknown.ok);
  EXPECT_FALSE(unknown.error.empty());

  // The call to the unknown function is recorded as well: two of "echo" and one of "QLFNothing"
  // make three.
  ASSERT_EQ(echo_->calls().size(), 3u);
  EXPECT_EQ(echo_->calls()[0].name, "echo");
  EXPECT_EQ(echo_->calls()[0].args.size(), 4u);
  EXPECT_EQ(echo_->callCount("echo"), 2u);
  ASSERT_FALSE(log_.empty());
  // Text arguments are logged by length only; the call record keeps them whole.
  EXPECT_EQ(log_.front(), "mellowcap.echo.echo(text(6), 3, 0.5, true)");
  EXPECT_EQ(echo_->calls().front().args.front(), ExtensionValue(std::string("unit-1")));
}

TEST_F(ExtensionTest, StatusEventsArriveInTheFrameLoopNotDuringTheCall) {
  EXPECT_EQ(context_->call("ping", {std::string("a=1,b=2")}).value, ExtensionValue(true));
  EXPECT_TRUE(heard_.empty());
  loop_.runFrame();
  EXPECT_EQ(heard_, (std::vector<std::string>{"pong:a=1,b=2"}));
  // A second frame brings nothing new, since an event is delivered once.
  loop_.runFrame();
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(ExtensionTest, QueuedOutcomesAnswerInOrderWithDelayedEvents) {
  ExtensionStandIn::Outcome loaded;
  loaded.result = ExtensionResult::success(false);
  loaded.events = {{"didLoad", "adUnitId=u1"}, {"didDisplay", "adUnitId=u1"}};
  loaded.delayMs = 3000;
  echo_->queueOutcome("echo", loaded);
  echo_->queueThrow("echo", "SDK not ready");

  EXPECT_EQ(context_->call("echo", {std::string("x")}).value, ExtensionValue(false));
  // Neither this frame nor the one at 2999 ms may deliver; one more millisecond makes both events
  // due, and they arrive in the order listed.
  loop_.runFrame();
  clock_.advance(2999);
  loop_.runFrame();
  EXPECT_TRUE(heard_.empty());
  clock_.advance(1);
  loop_.runFrame();
  EXPECT_EQ(heard_, (std::vector<std::string>{"didLoad:adUnitId=u1", "didDisplay:adUnitId=u1"}));

  const ExtensionResult thrown = context_->call("echo", {std::string("x")});
  EXPECT_FALSE(thrown.ok);
  EXPECT_EQ(thrown.error, "SDK not ready");
  // The script is used up: the stand-in's own behaviour again.
  EXPECT_EQ(echo_->queuedOutcomes("echo"), 0u);
  EXPECT_EQ(context_->call("echo", {std::string("x")}).value, ExtensionValue(std::string("x")));
  EXPECT_EQ(echo_->calls().size(), 3u);
}

TEST_F(ExtensionTest, UnknownIdsThrowingStandInsAndDisposedContexts) {
  EXPECT_EQ(ExtensionContext::create("jp.nowhere.Nothing"), nullptr);

  ExtensionRegistry::current().install(std::make_shared<BrokenStandIn>());
  const auto broken = ExtensionContext::create("test.broken");
  ASSERT_NE(broken, nullptr);
  const ExtensionResult r = broken->call("anything");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "native crash");

  // Events queued before the dispose never arrive; calls after it fail.
  context_->call("ping");
  context_->dispose();
  loop_.runFrame();
  EXPECT_TRUE(heard_.empty());
  EXPECT_FALSE(context_->call("echo").ok);
  EXPECT_EQ(echo_->calls().size(), 1u);
}

TEST_F(ExtensionTest, ListenersRemovedOrDroppedHearNothing) {
  auto second = ExtensionContext::create(EchoStandIn::kId);
  std::vector<std::string> secondHeard;
  second->addStatusListener(&secondHeard, [&](const ExtensionStatus& s) { secondHeard.push_back(s.code); });
  // Both contexts of the extension hear its events.
  echo_->emitStatus({"Log", "hello"});
  loop_.runFrame();
  EXPECT_EQ(heard_.size(), 1u);
  EXPECT_EQ(secondHeard.size(), 1u);

  // A context dropped with events pending hears nothing (and nothing breaks).
  echo_->emitStatus({"Log", "again"});
  second.reset();
  loop_.runFrame();
  EXPECT_EQ(heard_.size(), 2u);
  EXPECT_EQ(secondHeard.size(), 1u);

  // A listener removed by an earlier one during delivery hears nothing.
  context_->removeStatusListener(this);
  // The fixture's listener was removed and is added again below, so that it now stands behind this
  // one. In its old place it would have heard the event before being removed.
  context_->addStatusListener(&log_, [&](const ExtensionStatus&) { context_->removeStatusListener(this); });
  context_->addStatusListener(this, [this](const ExtensionStatus& s) { heard_.push_back(s.code); });
  echo_->emitStatus({"Log", "third"});
  loop_.runFrame();
  // Still the two events from before, "hello" and "again".
  EXPECT_EQ(heard_.size(), 2u);
}

}  // namespace
}  // namespace platform
