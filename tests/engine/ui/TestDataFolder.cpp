// Keeps every test of this program out of the player's data folder: the input layer reads and
// writes its bindings file there.
#include <gtest/gtest.h>

#include <memory>

#include "support/TempFolder.h"
#include "engine/platform/AppServices.h"

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<Engine::Testing::TempFolder>();
        Engine::AppServices::SetPersistentDataPath(folder_->Path());
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<Engine::Testing::TempFolder> folder_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
