#pragma once
// A machine for the language tests, with helpers to set the stored language, the settings file
// and language file contents.
#include "pagekit/text/LanguageFiles.h"
#include "pagekit/text/StoredLanguage.h"

#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_tests {

inline void SetStoredLanguage(platform::DWORD type, const std::vector<std::uint8_t>& data) {
    platform::RegistryKey key;
    platform::RegistryKey::Create(platform::RootKey::CurrentUser, pagekit::text::kLanguageKey, key);
    key.SetValue(pagekit::text::kLanguageValue, type, data.data(),
                 static_cast<platform::DWORD>(data.size()));
}

inline void SetStoredLanguageId(platform::WORD id) {
    SetStoredLanguage(platform::REG_BINARY,
                      {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)});
}

inline void WriteText(const std::string& windowsPath, std::string_view text) {
    ASSERT_TRUE(platform::WriteWholeFile(
        windowsPath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
        << windowsPath;
}

// The settings file that may name the default language, in the machine's current folder.
inline void WriteSettings(std::string_view text) {
    WriteText(platform::GetCurrentDirectory() + "\\OSSndMgr.ini", text);
}

inline void WriteLanguageFile(platform::WORD id, std::string_view text) {
    WriteText(pagekit::text::LanguageFileFor(id), text);
}

class LanguageMachineTest : public ::testing::Test {
  protected:
    explicit LanguageMachineTest(const char* profile = "ac97-m12-ich5") : machine_(profile) {}
    void SetUp() override { ASSERT_TRUE(machine_.ok()) << machine_.error(); }
    testing_support::TempMachine machine_;
};

// Widgets need an application object; the tests run offscreen.
inline void EnsureApplication() {
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

} // namespace text_tests
