/*
 * Drives a button that switches its icons and its collider by whether there is internet. The fake
 * connection is a plain flag that tells nobody when it changes, so the button has to find out
 * through its own repeated check, and the tests run game time to reach or stop short of that
 * check. Start must be called first, since it builds the scene and fills the pointers that the
 * tests and ExpectShowsOnline use.
 */
#include "framework/ui/EthernetDependButton.h"

#include <gtest/gtest.h>

#include "framework/IInternetConnection.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "support/TestProject.h"

namespace {

class SwitchedInternet final : public framework::IInternetConnection {
public:
    bool IsInternetExists() const override { return online; }
    // Both calls are empty and drop their callbacks; the tests here depend on IsInternetExists
    // alone.
    void CheckConnection(Action, Action, framework::LostInternetMessage) override {}
    void ShowLostInternetMessage(framework::LostInternetMessage, Action) override {}
    bool online = true;
};

class EthernetDependButtonTest : public testing::Test {
protected:
    void Start(bool pulse) {
        tweens.AttachTo(project.world);
        project.SetInstaller([this](platform::Container& c) {
            // Binds the fixture's own object, so a test that changes internet.online changes what
            // the button reads.
            c.Bind<framework::IInternetConnection>().To<SwitchedInternet>().FromInstance(internet);
            c.BindInstance(tweens);
        });
        project.world.RegisterScene("Test", [this, pulse](platform::Scene& scene) {
            auto& root = scene.CreateRoot("Button");
            auto& collider = root.AddComponentDormant<platform::Collider>();
            online = &root.CreateChild("Online");
            offline = &root.CreateChild("Offline");
            button = &root.AddComponentDormant<framework::EthernetDependButton>();
            button->SetControllCollider(true, &collider);
            button->SetControllSprites(true, online, offline);
            button->SetEthernetPulse(pulse);
            this->collider = &collider;
            this->root = &root;
        });
        project.Load("Test");
        project.frames.Frames(1);
    }
    void ExpectShowsOnline(bool on) {
        EXPECT_EQ(button->EthernetExist(), on);
        EXPECT_EQ(collider->Enabled(), on);
        EXPECT_EQ(online->ActiveSelf(), on);
        EXPECT_EQ(offline->ActiveSelf(), !on);
    }

    // Declared before project, like internet, so that both are destroyed after the world that uses
    // them.
    platform::TweenEngine tweens;
    SwitchedInternet internet;
    testing_support::TestProject project;
    platform::GameObject* root = nullptr;
    platform::GameObject* online = nullptr;
    platform::GameObject* offline = nullptr;
    platform::Collider* collider = nullptr;
    framework::EthernetDependButton* button = nullptr;
};

TEST_F(EthernetDependButtonTest, FollowsTheConnectionAtItsNextCheckWithinThreeSeconds) {
    Start(false);
    ExpectShowsOnline(true);

    internet.online = false;
    project.frames.RunFor(2.9);
    ExpectShowsOnline(true);  // not checked again yet
    // This makes about 3.1 s since the start, just past the check at 3 s; the run of 3.0 s below
    // then reaches past the next one at 6 s.
    project.frames.RunFor(0.2);
    ExpectShowsOnline(false);

    internet.online = true;
    project.frames.RunFor(3.0);
    ExpectShowsOnline(true);
}

TEST_F(EthernetDependButtonTest, ShownAgainItChecksAtOnceAndKeepsChecking) {
    Start(false);
    root->SetActive(false);
    internet.online = false;
    project.frames.RunFor(4.0);
    root->SetActive(true);
    // No frame has run since the activation, so becoming active is itself what makes the button
    // look again.
    ExpectShowsOnline(false);

    internet.online = true;
    project.frames.RunFor(3.1);
    ExpectShowsOnline(true);
}

TEST_F(EthernetDependButtonTest, OnlineIconPulsesBackAndForth) {
    Start(true);
    project.frames.RunFor(0.3);
    // One swing takes 0.3 s, from 1.0 to 1.1, and the next 0.3 s brings it back.
    EXPECT_NEAR(online->GetTransform().LocalScale().x, 1.1f, 0.01f);
    project.frames.RunFor(0.3);
    EXPECT_NEAR(online->GetTransform().LocalScale().x, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(offline->GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
