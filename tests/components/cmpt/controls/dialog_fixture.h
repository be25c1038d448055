#pragma once
// The fixture of the dialog, panel and button tests: the headless driver, system colours and
// text metrics reset, the insert-mode hooks and accessibility events cleared after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/automation/driver.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/graphics/gdi.h"
#include "platform/vcl/application.h"
#include "platform/win/win_events.h"

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSystemColors();
        ClearWinEventLog();
    }
    void TearDown() override {
        Application->OnMessage = nullptr;
        ClearModalAnswers();
        driver.ProcessMessages();
        ClearWinEventLog();
    }
    // Where the suite writes its pictures for a look.
    static std::string gallery(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(ARDV_BINARY_DIR) / "gallery";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }
    TDriver driver;
};
