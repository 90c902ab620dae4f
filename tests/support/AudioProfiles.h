#pragma once
// Audio sections for test profiles: DirectSound devices and the codec's jacks.
#include <nlohmann/json.hpp>

namespace testing_support {

// One playback and one capture device, named as the AC'97 family names them, with the three
// shared-jack codec's jacks.
inline nlohmann::json Ac97Audio() {
    return nlohmann::json::parse(R"({"audio": {
      "render": [{"description": "Corvane AC97 Audio"}],
      "capture": [{"description": "Corvane AC97 Audio"}],
      "jacks": {
        "lineout": {"sourceOhms": 100, "presenceItem": 13, "plugged": "power-speaker"},
        "linein": {"sourceOhms": 100, "shuntOhms": 20000, "presenceItem": 14, "plugged": "line-source"},
        "micin": {"sourceOhms": 220, "shuntOhms": 2200, "presenceItem": 15, "plugged": "microphone"},
        "rear": {"sourceOhms": 100, "plugged": "headphone"},
        "clfe": {"sourceOhms": 100}
      }}})");
}

// The minimal AC'97 board with Ac97Audio().
nlohmann::json Ac97ProfileWithAudio();

} // namespace testing_support

#include "tests/support/TempMachine.h"

inline nlohmann::json testing_support::Ac97ProfileWithAudio() {
    nlohmann::json p = MinimalAc97Profile();
    p.merge_patch(Ac97Audio());
    return p;
}
