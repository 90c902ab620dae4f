// The machine's mixer controls from the command line. A change is announced to every window of
// the machine that has the mixer open, as a change made by any program is.
#include "MixerCommand.h"

#include "platform/MachineContext.h"
#include "platform/MixerChange.h"
#include "vhw/MixerModel.h"
#include "vhw/NumberText.h"
#include "vhw/Text.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Prints the message with the tool's prefix on stderr and returns exit code 1, so callers can
// return its result directly.
int Fail(const std::string& message) {
    std::fprintf(stderr, "cvmachine: %s\n", message.c_str());
    return 1;
}

// Takes what ParseUnsignedText accepts, but only up to 0xFFFFFFFF, so a larger number fails rather
// than being cut to 32 bits.
bool ParseNumber(const std::string& text, std::uint32_t& out) {
    std::uint64_t v = 0;
    if (!vhw::ParseUnsignedText(text, v) || v > 0xFFFFFFFFu)
        return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// Decimal values separated by spaces: {65535, 0} prints "65535 0", and an empty vector prints
// nothing.
std::string Values(const std::vector<std::uint32_t>& values) {
    std::string s;
    for (std::uint32_t v : values) {
        if (!s.empty())
            s += ' ';
        s += std::to_string(v);
    }
    return s;
}

// Prints one line and each of its controls with their current values, plus the item names for list
// controls. It then recurses into the line's sources two columns deeper.
void ListLine(vhw::MixerModel& model, const vhw::MixerLineSpec& line, const char* kind,
              std::size_t index, int indent) {
    // "%*s" with an empty string pads by indent spaces. The plural "s" is left off only when there
    // is one channel.
    std::printf("%*s%s %zu %s \"%s\" \"%s\" (%u channel%s)\n", indent, "", kind, index,
                vhw::MixerTypeName(line.componentType).c_str(), line.shortName.c_str(),
                line.name.c_str(), line.channels, line.channels == 1 ? "" : "s");
    for (const auto& c : line.controls) {
        std::vector<std::uint32_t> values;
        model.Read(c.id, values);
        std::printf("%*scontrol %u %s \"%s\" \"%s\": %s", indent + 2, "", c.id,
                    vhw::MixerTypeName(c.type).c_str(), c.shortName.c_str(), c.name.c_str(),
                    Values(values).c_str());
        if (c.IsList()) {
            std::string items;
            for (const auto& item : c.items) {
                if (!items.empty())
                    items += ", ";
                items += item;
            }
            std::printf(" [%s]", items.c_str());
        }
        std::printf("\n");
    }
    for (std::size_t s = 0; s < line.sources.size(); ++s)
        ListLine(model, line.sources[s], "source", s, indent + 2);
}

// A device that cannot be opened is still listed with its destinations, marked as such.
int List(vhw::MixerModel& model) {
    const auto& devices = model.Devices();
    if (devices.empty())
        std::printf("no mixer devices\n");
    for (std::size_t d = 0; d < devices.size(); ++d) {
        std::printf("mixer %zu \"%s\"%s\n", d, devices[d].name.c_str(),
                    devices[d].opens ? "" : " (cannot be opened)");
        for (std::size_t t = 0; t < devices[d].destinations.size(); ++t)
            ListLine(model, devices[d].destinations[t], "destination", t, 2);
    }
    return 0;
}

// Values as given: one per channel or item flag, or one number for every channel; a selector
// also takes the name or index of the item to select.
bool ParseValues(const vhw::MixerControlSpec& c, const std::vector<std::string>& words,
                 std::vector<std::uint32_t>& out, std::string& error) {
    // A single word for a list control chooses an item. A case-insensitive name match is tried
    // first, then a number used as an index. chosen equal to the item count means no match yet,
    // which also ends the name loop at the first match.
    if (c.IsList() && words.size() == 1) {
        std::uint32_t index = 0;
        std::size_t chosen = c.items.size();
        for (std::size_t i = 0; i < c.items.size() && chosen == c.items.size(); ++i)
            if (vhw::EqualsIgnoreCase(c.items[i], words[0]))
                chosen = i;
        // For items {Mic, Line}: "line" picks 1 by name, "0" picks 0 by index, and "2" matches
        // nothing and fails.
        if (chosen == c.items.size() && ParseNumber(words[0], index) && index < c.items.size())
            chosen = index;
        if (chosen == c.items.size()) {
            error = "control " + std::to_string(c.id) + " has no item \"" + words[0] + "\"";
            return false;
        }
        // The result holds one flag per item with only the chosen one set; choosing item 1 of
        // three gives 0 1 0.
        out.assign(c.items.size(), 0);
        out[chosen] = 1;
        return true;
    }
    // Otherwise every word must be a number. Several words given for a list control are taken as
    // raw item flags.
    for (const auto& w : words) {
        std::uint32_t v = 0;
        if (!ParseNumber(w, v)) {
            error = "bad value \"" + w + "\"";
            return false;
        }
        out.push_back(v);
    }
    // A single value for a control that is not a list is copied to every channel, so 30000 on a
    // two-channel control becomes 30000 30000.
    if (!c.IsList() && out.size() == 1)
        out.assign(c.channels, out[0]);
    return true;
}

} // namespace

int MixerCommand(vhw::Machine& machine, const std::vector<std::string>& args) {
    // The model is built from the profile's mixer description and the machine database. It serves
    // list, find and get, while set is sent through ChangeMixerControl.
    vhw::MixerModel model(machine.profile().mixers, machine.db());
    if (args.size() == 1 && args[0] == "list")
        return List(model);
    std::uint32_t id = 0;
    // The id is parsed before get and set are told apart, so both forms share the usage error and
    // the unknown-control error.
    if (args.size() < 2 || (args[0] != "get" && args[0] != "set") || !ParseNumber(args[1], id))
        return Fail("usage: cvmachine mixer list | get ID | set ID VALUES...");
    auto where = model.Find(id);
    if (!where)
        return Fail("the machine has no mixer control " + args[1]);
    // A get with extra words fails this test and reaches the usage message below.
    if (args[0] == "get" && args.size() == 2) {
        std::vector<std::uint32_t> values;
        model.Read(id, values);
        std::printf("%s\n", Values(values).c_str());
        return 0;
    }
    if (args[0] != "set" || args.size() < 3)
        return Fail("usage: cvmachine mixer list | get ID | set ID VALUES...");
    std::vector<std::uint32_t> values;
    std::string error;
    if (!ParseValues(*where->control, {args.begin() + 2, args.end()}, values, error))
        return Fail(error);
    // The notices travel over the session bus, which needs an application object.
    int argc = 1;
    // The application object is given a one-word argument list naming the tool.
    char name[] = "cvmachine";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // The platform is pointed at this machine's root before the change is sent, so the change
    // reaches this machine's windows.
    if (!platform::UseMachineRoot(machine.root(), &error) ||
        !platform::ChangeMixerControl(id, values, error))
        return Fail(error);
    return 0;
}
