#pragma once
// The main window built on a machine, with the effect pages' controls found by name and the
// driver and registry read back as the machine holds them.
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "platform/Registry.h"

#include "tests/support/EventLoop.h"
#include "tests/support/Process.h"
#include "tests/support/TempMachine.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace effects_tests {

using Bytes = std::vector<std::uint8_t>;

class EffectsFixture : public ::testing::Test {
  protected:
    void SetUp() override { testing_support::EnsureApplication<QApplication>(); }

    template <typename Profile> void MakeMachine(const Profile& profile) {
        // A program of an earlier machine ends before that machine goes.
        form_.reset();
        state_.reset();
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        ASSERT_TRUE(machine_->ok()) << machine_->error();
    }
    // The program started on the machine (again, when it ran before: a restart).
    void Start() {
        form_.reset();
        state_ = std::make_unique<app::ControlCenter>();
        ASSERT_EQ(app::DecideStart(*state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(*state_);
    }
    template <typename Profile> void Build(const Profile& profile) {
        MakeMachine(profile);
        Start();
    }

    template <typename T> T* Find(const QString& name) const {
        T* found = form_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    template <typename T> T* Page(app::Page page) const { return form_->PageAs<T>(page); }

    // What the machine's driver holds, read as a program would.
    template <typename T> T Item(driver::ItemId id) {
        T value{};
        EXPECT_EQ(state_->driver.ops.Read(id, value), 1) << "item does not answer";
        return value;
    }
    // The same through the machine's own tool, in another process.
    std::string ToolGet(const std::string& set, int item) {
        return Tool({"get", set, std::to_string(item)}).output;
    }
    testing_support::ProcessResult Tool(std::vector<std::string> args) {
        args.push_back("--root");
        args.push_back(machine_->root().string());
        return testing_support::RunProcess(testing_support::BinaryFolder() / "cvmachine", args);
    }

    // Another program that reaches our window (a mixer change notice): our event loop keeps
    // answering the bus while it runs.
    int ToolWhileServing(const std::vector<std::string>& args) {
        int code = -1;
        std::thread other([&] { code = Tool(args).exitCode; });
        testing_support::SpinUntil([&] { return code != -1; }, 30000);
        other.join();
        QApplication::processEvents();
        return code;
    }

    static bool ReadValue(platform::RootKey root, const std::string& key, const std::string& name,
                          Bytes& out, platform::DWORD* type = nullptr) {
        platform::RegistryKey k;
        if (platform::RegistryKey::Open(root, key, k) != platform::ERROR_SUCCESS)
            return false;
        platform::DWORD size = 0, t = 0;
        if (k.QueryValue(name, &t, nullptr, &size) != platform::ERROR_SUCCESS)
            return false;
        out.assign(size, 0);
        if (type)
            *type = t;
        return k.QueryValue(name, &t, out.data(), &size) == platform::ERROR_SUCCESS;
    }
    static void WriteValue(platform::RootKey root, const std::string& key, const std::string& name,
                           platform::DWORD type, const void* data, std::size_t size) {
        platform::RegistryKey k;
        ASSERT_EQ(platform::RegistryKey::Create(root, key, k), platform::ERROR_SUCCESS);
        ASSERT_EQ(k.SetValue(name, type, data, static_cast<platform::DWORD>(size)),
                  platform::ERROR_SUCCESS);
    }
    template <typename T> static Bytes BytesOf(const T& v) {
        Bytes b(sizeof v);
        std::memcpy(b.data(), &v, sizeof v);
        return b;
    }

    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<app::ControlCenter> state_;
    std::unique_ptr<app::ControlCenterForm> form_;
};

} // namespace effects_tests
