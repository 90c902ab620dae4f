/*
 * Puts a tap on the current machine's jacks and records each jack channel that carried energy. The
 * tap callback and the readers lock the same mutex, and Heard and Order return copies. A machine
 * must be open both when a listener is built and when it goes, because neither step checks
 * CurrentMachine for null.
 */
#pragma once
// Listens at the current machine's jacks while it lives: which contacts ("lineout.L",
// "lineout.R", ...) carried sound, and in which order they first did.
#include "vhw/AudioSpec.h"
#include "vhw/AudioSystem.h"

#include "tests/support/CurrentMachine.h"

#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

class JackListener {
  public:
    JackListener() {
        CurrentMachine()->audio()->SetJackTap([this](const vhw::JackSignals& jacks) {
            std::lock_guard lock(mutex_);
            for (std::size_t j = 0; j < jacks.size(); ++j)
                for (std::size_t side = 0; side < 2; ++side) {
                    // Sums the squares of one channel. Samples are interleaved, so side 0 takes
                    // the even indexes (L) and side 1 the odd ones (R).
                    double e = 0;
                    for (std::size_t i = side; i < jacks[j].size(); i += 2)
                        e += double{jacks[j][i]} * jacks[j][i];
                    // A single sample of 0.05 gives 0.0025 and counts as heard, while a sum of
                    // 0.001 or less does not.
                    if (e <= 1e-3)
                        continue;
                    const std::string contact =
                        std::string(vhw::JackName(static_cast<vhw::JackId>(j))) +
                        (side ? ".R" : ".L");
                    // insert reports true only the first time a contact is heard, so order_ keeps
                    // first-heard order with no repeats.
                    if (heard_.insert(contact).second)
                        order_.push_back(contact);
                }
        });
    }
    ~JackListener() { CurrentMachine()->audio()->SetJackTap(nullptr); }
    JackListener(const JackListener&) = delete;
    JackListener& operator=(const JackListener&) = delete;

    std::set<std::string> Heard() {
        std::lock_guard lock(mutex_);
        return heard_;
    }
    std::vector<std::string> Order() {
        std::lock_guard lock(mutex_);
        return order_;
    }

  private:
    std::mutex mutex_;
    std::set<std::string> heard_;
    std::vector<std::string> order_;
};

} // namespace testing_support
