/*
 * Checks a static registry that keeps modules under their unqualified class names, and the
 * component that fills it from a configuration when its object becomes active. Test modules log
 * their initialization, so the order of building can be compared directly. The registry is
 * separate from the engine's own state, so the fixture clears both around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/brisk/modules/ModuleManager.h"

namespace BriskTools {
namespace {

std::vector<std::string> g_inits;

class Wallet : public IModule {
 public:
  void Initialize(ModuleConfig<>& config) override {
    ++initCount;
    g_inits.push_back("Wallet");
    // Keeps the address only, so a test can tell which configuration set the module up while that
    // configuration is still alive.
    from = &config;
  }
  int initCount = 0;
  ModuleConfig<>* from = nullptr;
};
class Inbox : public IModule {
 public:
  void Initialize(ModuleConfig<>&) override { g_inits.push_back("Inbox"); }
};
// Adds nothing to Inbox, but gives an object whose run-time class name differs from the type it
// may be registered under.
class SpecialInbox : public Inbox {};

namespace other {
class Wallet : public IModule {
 public:
  void Initialize(ModuleConfig<>&) override {}
};
}  // namespace other

class ModuleManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    ModuleManager::allModules.clear();
    g_inits.clear();
  }
  void TearDown() override {
    engine::Engine::Reset();
    ModuleManager::allModules.clear();
  }
};

TEST_F(ModuleManagerTest, BuildsTheConfiguredModulesInOrderWhenCreated) {
  auto config = std::make_shared<GameConfig>();
  auto walletConfig = std::make_shared<ModuleConfig<Wallet>>();
  config->allConfigs = {walletConfig, std::make_shared<ModuleConfig<Inbox>>()};

  auto* object = engine::SceneObject::Create("Modules");
  // The object stays inactive while the component is added, so the modules are not built until
  // config is assigned and the object is switched on.
  object->SetActive(false);
  object->AddComponent<ModuleManager>()->config = config;
  object->SetActive(true);

  EXPECT_EQ(g_inits, (std::vector<std::string>{"Wallet", "Inbox"}));
  auto wallet = ModuleManager::GetModule<Wallet>();
  EXPECT_EQ(wallet->from, walletConfig.get());
  EXPECT_NE(ModuleManager::GetModule<Inbox>(), nullptr);

  // The config keeps its module: building again sets the same one up again.
  EXPECT_EQ(walletConfig->InitModule(), wallet);
  EXPECT_EQ(wallet->initCount, 2);
}

TEST_F(ModuleManagerTest, KeysAreClassNamesWithoutNamespace) {
  auto special = std::make_shared<SpecialInbox>();
  ModuleManager::AddModule(std::shared_ptr<IModule>(special));  // run-time type
  EXPECT_TRUE(ModuleManager::allModules.contains("SpecialInbox"));
  ModuleManager::AddModule<Inbox>(special);  // the named type
  EXPECT_EQ(ModuleManager::GetModule<Inbox>(), special);

  // Same class name in another namespace: the later entry replaces the earlier one.
  ModuleManager::AddModule(std::make_shared<Wallet>());
  ModuleManager::AddModule(std::make_shared<other::Wallet>());
  // Four additions leave three entries: SpecialInbox, Inbox and one shared Wallet.
  EXPECT_EQ(ModuleManager::allModules.size(), 3u);
  // The entry found under "Wallet" is now an other::Wallet, which is unrelated to this Wallet, so
  // the lookup succeeds and the cast fails.
  EXPECT_THROW(ModuleManager::GetModule<Wallet>(), std::bad_cast);
}

TEST_F(ModuleManagerTest, MissingModuleIsAnErrorAndRemovingItIsHarmless) {
  EXPECT_THROW(ModuleManager::GetModule<Wallet>(), std::out_of_range);
  ModuleManager::RemoveModule<Wallet>();
  auto inbox = std::make_shared<Inbox>();
  ModuleManager::AddModule(std::shared_ptr<IModule>(inbox));
  ModuleManager::RemoveModule(*inbox);
  EXPECT_TRUE(ModuleManager::allModules.empty());
}

}  // namespace
}  // namespace BriskTools
