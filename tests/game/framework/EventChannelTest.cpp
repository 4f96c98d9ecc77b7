/*
 * Subscribes callbacks to event channels, broadcasts, and compares the order in which they ran
 * with the expected list. Listeners write their names to one shared log, which the fixture empties
 * before each test. Together the tests pin down subscription order, removal by receiver and
 * operation, changes made while a broadcast runs, destroyed components and the passing of
 * parameters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/EventChannel.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> calls;

// A plain object rather than a component: the channel is given only its address, so it must
// outlive the broadcasts that reach it.
struct Listener {
  std::string name;
  void Heard() { calls.push_back(name); }
  void Other() { calls.push_back(name + ".other"); }
};

class ListenerComponent : public eng::Component {
 public:
  void Heard() { calls.push_back("component"); }
};

class EventChannelTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    calls.clear();
  }
};

TEST_F(EventChannelTest, BroadcastWithoutSubscriptionsDoesNothing) {
  game::VoidEventChannel channel;
  channel.Broadcast();
  EXPECT_EQ(channel.ListenerCount(), 0u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventChannelTest, CallbacksRunInSubscriptionOrder) {
  game::VoidEventChannel channel;
  Listener a{"a"}, b{"b"}, c{"c"};
  channel.AddListener(&b, &Listener::Heard);
  channel.AddListener(&a, &Listener::Heard);
  channel.AddListener(&c, &Listener::Heard);
  channel.Broadcast();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(EventChannelTest, SubscriptionsCompareByReceiverAndOperation) {
  game::VoidEventChannel channel;
  Listener a{"a"}, b{"b"};
  channel.AddListener(&a, &Listener::Heard);
  channel.AddListener(&a, &Listener::Heard);
  channel.AddListener(&a, &Listener::Other);
  channel.RemoveListener(&a, &Listener::Heard);  // removes one of the two equal subscriptions
  channel.RemoveListener(&b, &Listener::Heard);  // never subscribed: nothing changes
  channel.Broadcast();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a.other"}));
}

TEST_F(EventChannelTest, RemoveTakesTheLastEqualSubscription) {
  game::VoidEventChannel channel;
  Listener a{"a"}, b{"b"};
  channel.AddListener(&a, &Listener::Heard);
  channel.AddListener(&b, &Listener::Heard);
  channel.AddListener(&a, &Listener::Heard);
  // The later of a's two entries goes, which leaves a ahead of b. Removing the earlier one would
  // give b, a.
  channel.RemoveListener(&a, &Listener::Heard);
  channel.Broadcast();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventChannelTest, ChangesDuringABroadcastWaitForTheNextOne) {
  game::VoidEventChannel channel;
  Listener late{"late"};
  // A lambda has no receiver of its own, so the address of the log serves as the key by which the
  // callback later removes itself.
  channel.AddListener(&calls, [&] {
    calls.push_back("first");
    channel.AddListener(&late, &Listener::Heard);
    channel.RemoveListener(&calls);
  });
  channel.Broadcast();
  // The new listener stays silent in the broadcast that added it. In the next one it is heard, and
  // the removed callback is not.
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  channel.Broadcast();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventChannelTest, DestroyedComponentsAreNotCalled) {
  game::VoidEventChannel channel;
  auto* component = eng::GameObject::Create("L")->AddComponent<ListenerComponent>();
  channel.AddListener(component, &ListenerComponent::Heard);
  channel.Broadcast();
  // The component is never unsubscribed: its destruction alone must silence it. The frame in
  // between lets the destruction complete before the second broadcast.
  eng::Object::Destroy(&component->gameObject());
  Frames(1);
  channel.Broadcast();
  EXPECT_EQ(calls, (std::vector<std::string>{"component"}));
}

TEST_F(EventChannelTest, ParametersReachTheCallbacks) {
  game::FloatEventChannel floats;
  game::StringEventChannel strings;
  game::TwoParametersEventChannel<int, std::string> two;
  game::ThreeParametersEventChannel<int, int, float> three;
  float f = 0;
  std::string s;
  int sum = 0;
  floats.AddListener(&f, [&](float v) { f = v; });
  strings.AddListener(&s, [&](std::string v) { s = v; });
  // The sum proves both arguments arrive in their places: 3 plus the 4 characters of "abcd" is 7.
  two.AddListener(&sum, [&](int a, std::string b) { sum = a + static_cast<int>(b.size()); });
  floats.Broadcast(2.5f);
  strings.Broadcast("wave");
  two.Broadcast(3, "abcd");
  EXPECT_FLOAT_EQ(f, 2.5f);
  EXPECT_EQ(s, "wave");
  EXPECT_EQ(sum, 7);
  float product = 0;
  three.AddListener(&product, [&](int a, int b, float c) { product = static_cast<float>(a * b) * c; });
  three.Broadcast(2, 3, 0.5f);
  EXPECT_FLOAT_EQ(product, 3.f);
}

}  // namespace
