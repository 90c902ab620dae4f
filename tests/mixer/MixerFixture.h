/*
 * Builds machine descriptions whose mixers a test shapes as JSON, and a fixture that starts a
 * temporary machine from them and opens a MixerAccess on it. OutputMixer and InputMixer each give
 * one mixer with fixed control ids that the tests assert against, and tests edit copies of that
 * JSON before handing it on. MachineWith puts the mixers on the minimal HD profile and adds
 * registry values holding the line-in and microphone names. A test calls Use before Access: Use
 * drops any old access, starts the new machine, and creates the MixerAccess only after the machine
 * is up.
 */
#pragma once
// Machines with mixers shaped by the test, and a MixerAccess on them.
#include "mixer/MixerAccess.h"

#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

namespace mixer_test {

using nlohmann::json;
using testing_support::SpinUntil;

// A playback mixer: master volume and mute, wave, line in (with the "Rear" switch), microphone
// (with the "Center" switch) and an S/PDIF output line.
inline json OutputMixer(const std::string& name = "Corvane HD Audio output") {
    // Control ids do not repeat across the two mixers, so a notice's id or a found record's
    // controlId names one control. Tests index by position: sources[1] is Line In with its Rear
    // switch at controls[2], and sources[3] is SPDIF. Master volume starts at left 1000, right
    // 2000, which later tests read back.
    json m = json::parse(R"({"destinations": [
      {"type": "DST_SPEAKERS", "shortName": "Master", "name": "Master Volume", "controls": [
         {"id": 1, "type": "VOLUME", "shortName": "Volume", "name": "Master Volume",
          "value": [1000, 2000]},
         {"id": 2, "type": "MUTE", "shortName": "Mute", "name": "Master Mute"}],
       "sources": [
         {"type": "SRC_WAVEOUT", "shortName": "Wave", "name": "Wave", "controls": [
            {"id": 3, "type": "VOLUME", "shortName": "Volume", "name": "Wave Volume"}]},
         {"type": "SRC_LINE", "shortName": "Line In", "name": "Line In", "controls": [
            {"id": 5, "type": "VOLUME", "shortName": "Volume", "name": "Line In Volume"},
            {"id": 6, "type": "MUTE", "shortName": "Mute", "name": "Line In Mute"},
            {"id": 7, "type": "ONOFF", "shortName": "Rear Out", "name": "Rear Out"}]},
         {"type": "SRC_MICROPHONE", "shortName": "Microphone", "name": "Microphone",
          "channels": 1, "controls": [
            {"id": 8, "type": "VOLUME", "shortName": "Volume", "name": "Mic Volume"},
            {"id": 9, "type": "MUTE", "shortName": "Mute", "name": "Mic Mute"},
            {"id": 10, "type": "ONOFF", "shortName": "Center Out", "name": "Center Out"}]},
         {"type": "SRC_DIGITAL", "shortName": "SPDIF", "name": "SPDIF Out", "controls": [
            {"id": 11, "type": "MUTE", "shortName": "Mute", "name": "SPDIF Out Mute"}]}]}]})");
    // The name is set after parsing, so a caller can rename the mixer without touching its layout.
    m["name"] = name;
    return m;
}

// A recording mixer: the selector over microphone, line in and S/PDIF, the S/PDIF monitor switch
// and the stereo-microphone switch.
inline json InputMixer(const std::string& name = "Corvane HD Audio input") {
    // The selector lists Microphone, Line In and SPDIF in that order, so SPDIF is item 2; tests
    // replace these items, or a source's shortName, in copies of this JSON.
    json m = json::parse(R"({"destinations": [
      {"type": "DST_WAVEIN", "shortName": "Recording", "name": "Recording Control", "controls": [
         {"id": 20, "type": "MUX", "shortName": "Source", "name": "Recording Source",
          "items": ["Microphone", "Line In", "SPDIF"]}],
       "sources": [
         {"type": "SRC_MICROPHONE", "shortName": "Microphone", "name": "Microphone",
          "controls": [
            {"id": 21, "type": "VOLUME", "shortName": "Volume", "name": "Mic Level"},
            {"id": 22, "type": "LOUDNESS", "shortName": "Stereo Mic", "name": "Stereo Mic"}]},
         {"type": "SRC_LINE", "shortName": "Line In", "name": "Line In", "controls": [
            {"id": 23, "type": "VOLUME", "shortName": "Volume", "name": "Line Level"}]},
         {"type": "SRC_DIGITAL", "shortName": "SPDIF", "name": "SPDIF", "controls": [
            {"id": 26, "type": "ONOFF", "shortName": "Monitor", "name": "SPDIF-In Monitor"}]}]}]})");
    m["name"] = name;
    return m;
}

// The minimal HD board with these mixers and the system's line-in and microphone names.
inline json MachineWith(const json& mixers) {
    // Only the mixers and the registry entries are replaced; the rest of the minimal profile stays
    // as given.
    json j = testing_support::MinimalHdProfile();
    j["mixers"] = mixers;
    const std::string categories = "System\\CurrentControlSet\\Control\\MediaCategories\\";
    // Two REG_SZ values named Name under the media-categories key: one holds "Line In", the other
    // "Microphone".
    j["registry"] = json::array({{{"hive", "HKLM"},
                                  {"key", categories + "{185FEDFE-9905-11D1-95A9-00C04FB925D3}"},
                                  {"name", "Name"},
                                  {"type", "REG_SZ"},
                                  {"value", "Line In"}},
                                 {{"hive", "HKLM"},
                                  {"key", categories + "{DFF21BE1-F70F-11D0-B917-00A0C9223196}"},
                                  {"name", "Name"},
                                  {"type", "REG_SZ"},
                                  {"value", "Microphone"}}});
    return j;
}

// Base fixture for the mixer tests; Access dereferences access_, so a successful Use must come
// first.
class MixerFixture : public ::testing::Test {
  protected:
    void Use(const json& mixers) {
        // The old access is released before the old machine is replaced on the next line, so it
        // never outlives the machine it was opened on.
        access_.reset();
        machine_ = std::make_unique<testing_support::TempMachine>(MachineWith(mixers));
        // An ASSERT inside a void helper returns from Use only, so access_ stays null and gtest
        // marks the test as failed.
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        access_ = std::make_unique<mixer::MixerAccess>();
    }
    // The access is released while the machine is still up, before the fixture's members are
    // destroyed.
    void TearDown() override { access_.reset(); }
    mixer::MixerAccess& Access() { return *access_; }

    // machine_ is declared before access_, so member destruction also removes the access first.
    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<mixer::MixerAccess> access_;
};

} // namespace mixer_test
