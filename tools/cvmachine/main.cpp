// cvmachine: makes, inspects and changes the simulated PCs the program runs on.
#include "JackCommand.h"
#include "MixerCommand.h"
#include "SpdifCommand.h"
#include "platform/MachineContext.h"
#include "tools/cvmachine/PostCommand.h"

#include "vhw/Bytes.h"
#include "vhw/CodecPower.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Machine.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Goes to stderr with exit code 2 on a usage error, and to stdout with exit code 0 for -h or
// --help.
constexpr const char* kUsage = R"(usage:
  cvmachine profiles                                  list the shipped profiles
  cvmachine create PROFILE [--root DIR] [--replace]   make (or remake) a machine root; a folder
                                                      that is not empty and holds no machine is
                                                      refused unless --replace is given (then only
                                                      the machine's own entries are replaced)
  cvmachine show [--root DIR]                         what the machine is, in words
  cvmachine path windows|system|temp [--root DIR]     host path of that folder of the machine
  cvmachine get SET ITEM [--root DIR]                 the item's bytes as hex pairs
  cvmachine set SET ITEM HEXBYTES [--root DIR]        change the item's value
  cvmachine reg get HIVE KEY VALUE [--root DIR]       print "TYPE hexbytes"
  cvmachine reg set HIVE KEY VALUE TYPE HEXBYTES [--root DIR]
  cvmachine post CLASS MESSAGE WPARAM LPARAM [CLASS MESSAGE WPARAM LPARAM]... [--root DIR]
                                                      post window messages (a number or a registered
                                                      name), in order, each to the first window of
                                                      its class; WPARAM 0..0xFFFFFFFF, LPARAM
                                                      -2147483648..0xFFFFFFFF
  cvmachine plug JACK DEVICE [--root DIR]             plug a device into a jack: power-speaker,
                                                      headphone, microphone, line-source, nothing
  cvmachine unplug JACK [--root DIR]                  leave the jack empty
  cvmachine supply mains|battery [--root DIR]         run the machine on mains or battery power
  cvmachine spdif-in [--root DIR]                     what the S/PDIF input receives, and its status
  cvmachine spdif-in tone RATE [HZ] [--invalid] [--ac3] [--root DIR]
                                                      connect a tone (1000 Hz unless HZ) at RATE
  cvmachine spdif-in FILE.wav [--invalid] [--ac3] [--root DIR]
                                                      connect a WAVE file (copied into the machine)
  cvmachine spdif-in --unplug [--root DIR]            disconnect the input
  cvmachine mixer list [--root DIR]                   mixer devices, lines, controls and values
  cvmachine mixer get ID [--root DIR]                 the control's values, one per channel or item
  cvmachine mixer set ID VALUES... [--root DIR]       change them (one number sets every channel; a
                                                      selector also takes an item name); windows
                                                      that opened the mixer hear of it
SET is EAX or a letter A..R; HIVE is HKCU or HKLM; TYPE is REG_DWORD, REG_SZ or REG_BINARY.
Without --root, CORVANE_ROOT or the default machine is used.
)";

// Returns 2, so it also serves as the usage exit code. Subcommands that return 2 are sent here.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "cvmachine: %s\n", message.c_str());
    return 1;
}

// An item number is one to five decimal digits, so stoul sees at most 99999. Signs, spaces and hex
// are refused.
bool ParseItem(const std::string& text, std::uint32_t& item) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    item = static_cast<std::uint32_t>(std::stoul(text));
    return true;
}

// Maps the type numbers that reg set stores back to their names. Any other stored type prints as
// REG_NONE.
const char* TypeName(std::uint32_t type) {
    switch (type) {
    case 1:
        return "REG_SZ";
    case 3:
        return "REG_BINARY";
    case 4:
        return "REG_DWORD";
    default:
        return "REG_NONE";
    }
}

// An explicit --root opens that machine. Without it, the default machine is opened or created.
std::unique_ptr<vhw::Machine> OpenMachine(const std::string& root, std::string& error) {
    if (!root.empty())
        return vhw::Machine::Open(root, error);
    return vhw::Machine::OpenOrCreateDefault(error);
}

// If the read fails, the line is left out without a message and show goes on with the rest.
void PrintItem(vhw::Machine& m, const char* label, const std::string& set, std::uint32_t item) {
    vhw::Bytes value;
    std::string error;
    if (m.driver().ReadItem(set, item, value, error))
        std::printf("  %-22s %s %u: %s\n", label, set.c_str(), item, vhw::ToHex(value).c_str());
}

int Show(vhw::Machine& m) {
    const vhw::Profile& p = m.profile();
    std::printf("machine  %s\nprofile  %s\n", m.root().c_str(), p.name.c_str());
    if (!p.description.empty())
        std::printf("about    %s\n", p.description.c_str());
    std::printf("windows  %u.%u.%u %s%s\n", p.os.major, p.os.minor, p.os.build,
                p.os.servicePack.c_str(), p.os.wow64.value_or(false) ? " (64-bit)" : "");
    std::printf("devices\n");
    for (const auto& d : p.devices) {
        std::printf("  %s%s\n", d.instanceId.c_str(),
                    d.answers ? "" : "  (not the maker's driver)");
        for (const auto& i : d.interfaces)
            std::printf("    %s\n", i.path.c_str());
    }
    vhw::Bytes probe;
    std::string error;
    // The general set is J when item 19 of set J reads back a nonzero first word. Otherwise it is
    // I, and a failed read also gives I.
    const bool newer = m.driver().ReadItem("J", 19, probe, error) && vhw::ReadU32(probe, 0) != 0;
    const std::string general = newer ? "J" : "I";
    std::printf("driver (general set %s)\n", general.c_str());
    PrintItem(m, "build", "R", 0);
    PrintItem(m, "codec identity", general, 0);
    PrintItem(m, "subsystem", general, 4);
    PrintItem(m, "output channels", general, 7);
    const auto boots = m.db().GetState("boots");
    // A missing boots state prints 0.
    std::printf("boots    %u (restarts of the machine)\n", boots ? vhw::ReadU32(*boots, 0) : 0u);
    ShowSound(m);
    std::printf("power\n%s", vhw::DescribePower(m.db()).c_str());
    return 0;
}

// Options are taken out wherever they appear, so --root may come before or after the command
// words. All other words keep their order in args.
int Run(int argc, char** argv) {
    std::vector<std::string> args;
    std::string root;
    bool replace = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--root") {
            // --root as the last word has no value, which is a usage error.
            if (i + 1 >= argc)
                return Usage();
            root = argv[++i];
        } else if (a == "--replace") {
            replace = true;
        } else if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            args.push_back(a);
        }
    }
    // --replace is accepted only with create.
    if (args.empty() || (replace && args[0] != "create"))
        return Usage();
    const std::string& cmd = args[0];
    std::string error;

    if (cmd == "profiles" && args.size() == 1) {
        // Each shipped profile is loaded, so a broken one shows its reason instead of a
        // description.
        for (const auto& name : vhw::ShippedProfileNames()) {
            vhw::Profile p;
            std::string why;
            const bool ok = vhw::LoadProfile(name, p, why);
            std::printf("%-34s %s%s\n", name.c_str(),
                        ok ? p.description.c_str() : ("INVALID: " + why).c_str(),
                        name == vhw::DefaultProfileName() ? " [default]" : "");
        }
        return 0;
    }
    // create runs before any machine is opened, because its target may not hold a machine yet.
    if (cmd == "create" && args.size() == 2) {
        fs::path target = root;
        // The target is --root first, then the root environment variable when it is set and not
        // empty, and last the default root.
        if (target.empty()) {
            if (const char* env = std::getenv("CORVANE_ROOT"); env && *env)
                target = env;
            else {
                // The profile name is put into the machine environment variable, overwriting any
                // earlier value, before the default root is checked and named.
                setenv("CORVANE_MACHINE", args[1].c_str(), 1);
                if (!vhw::Machine::CheckDefaultRoot(error))
                    return Fail(error);
                target = vhw::Machine::DefaultRoot();
            }
        }
        if (!vhw::Machine::Create(args[1], target, error, replace))
            return Fail(error);
        std::printf("%s\n", target.c_str());
        return 0;
    }

    // Every command below needs an open machine. A failed open ends with its reason and exit code
    // 1.
    auto machine = OpenMachine(root, error);
    if (!machine)
        return Fail(error);
    vhw::Machine& m = *machine;

    if (cmd == "show" && args.size() == 1)
        return Show(m);
    if (cmd == "path" && args.size() == 2) {
        const auto& f = m.profile().folders;
        // An unknown folder word, or a folder the profile leaves empty, gives an empty string and
        // the usage text.
        std::string folder = args[1] == "windows"  ? f.windows
                             : args[1] == "system" ? f.system
                             : args[1] == "temp"   ? f.temp
                                                   : std::string{};
        if (folder.empty())
            return Usage();
        auto host = m.Resolve(folder);
        // Resolve gives nothing when the machine's folder does not map inside the root.
        if (!host)
            return Fail("the folder " + folder + " is outside the machine");
        std::printf("%s\n", host->c_str());
        return 0;
    }
    // get and set share the set-name and item checks, and set also parses the hex bytes in the
    // fourth word.
    if ((cmd == "get" && args.size() == 3) || (cmd == "set" && args.size() == 4)) {
        std::uint32_t item = 0;
        if (!vhw::IsSetName(args[1]))
            return Fail("unknown property set \"" + args[1] + "\" (EAX or A..R)");
        if (!ParseItem(args[2], item))
            return Fail("bad item number \"" + args[2] + "\"");
        if (cmd == "get") {
            vhw::Bytes value;
            if (!m.driver().ReadItem(args[1], item, value, error))
                return Fail(error);
            std::printf("%s\n", vhw::ToHex(value).c_str());
            return 0;
        }
        vhw::Bytes value;
        if (!vhw::ParseHex(args[3], value))
            return Fail("bad hex bytes \"" + args[3] + "\"");
        if (!m.driver().WriteItem(args[1], item, value, error))
            return Fail(error);
        return 0;
    }
    if (cmd == "post") {
        // The platform's messages go to the windows of this machine.
        if (!root.empty() && !platform::UseMachineRoot(root, &error))
            return Fail(error);
        // PostCommand gets the real argc and argv for its application object, along with the words
        // after "post". Its result 2 means bad arguments and becomes the usage text.
        const int result = cvmachine::PostCommand(argc, argv, {args.begin() + 1, args.end()});
        return result == 2 ? Usage() : result;
    }
    if (cmd == "plug" || cmd == "unplug") {
        // JackCommand gets args with the verb still in front, because it checks the verb and the
        // word count itself.
        const int result = JackCommand(m, args, argc, argv);
        return result == 2 ? Usage() : result;
    }
    if (cmd == "supply" && args.size() == 2) {
        if (args[1] != "mains" && args[1] != "battery")
            return Usage();
        // A false result from SetOnBattery is reported as a failure with exit code 1.
        if (!m.audio()->SetOnBattery(args[1] == "battery"))
            return Fail("cannot change the machine's power supply");
        return 0;
    }
    if (cmd == "spdif-in") {
        const int result = SpdifCommand(m, {args.begin() + 1, args.end()});
        return result == 2 ? Usage() : result;
    }
    // "mixer" on its own falls through to the usage text, and MixerCommand prints its own usage
    // for bad forms.
    if (cmd == "mixer" && args.size() >= 2)
        return MixerCommand(m, {args.begin() + 1, args.end()});
    if (cmd == "reg" && args.size() >= 2) {
        // With "reg" and the verb counted, reg get takes 5 words (HIVE KEY VALUE) and reg set
        // takes 7 (adding TYPE HEXBYTES).
        const bool get = args[1] == "get" && args.size() == 5;
        const bool set = args[1] == "set" && args.size() == 7;
        if (!get && !set)
            return Usage();
        const std::string& hive = args[2];
        if (hive != "HKCU" && hive != "HKLM")
            return Fail("HIVE is HKCU or HKLM");
        // The key path is normalised once and used for both reading and writing.
        const std::string key = vhw::NormaliseKeyPath(args[3]);
        if (get) {
            auto v = m.db().GetValue(hive, key, args[4]);
            // A missing value is reported with the database's problem when there is one; otherwise
            // the value is reported as absent.
            if (!v && !m.db().Problem().empty())
                return Fail(m.db().Problem());
            if (!v)
                return Fail("no value \"" + args[4] + "\" under " + hive + "\\" + key);
            std::printf("%s %s\n", TypeName(v->type), vhw::ToHex(v->data).c_str());
            return 0;
        }
        // The type names map to the numbers that TypeName reads back. Any other name becomes 0 and
        // is refused.
        std::uint32_t type = args[5] == "REG_SZ"       ? 1
                             : args[5] == "REG_BINARY" ? 3
                             : args[5] == "REG_DWORD"  ? 4
                                                       : 0;
        vhw::Bytes data;
        if (type == 0)
            return Fail("TYPE is REG_DWORD, REG_SZ or REG_BINARY");
        if (!vhw::ParseHex(args[6], data))
            return Fail("bad hex bytes \"" + args[6] + "\"");
        // A REG_DWORD must be exactly four bytes, while REG_SZ and REG_BINARY take whatever length
        // the hex gives.
        if (type == 4 && data.size() != 4)
            return Fail("a REG_DWORD value is 4 bytes");
        // An empty key after normalising is refused. The key is created before the value is set,
        // so a value can go under a new key.
        if (key.empty() || !m.db().CreateKey(hive, key) ||
            !m.db().SetValue(hive, key, {args[4], type, data})) {
            const std::string problem = m.db().Problem();
            return Fail("cannot write the value" + (problem.empty() ? "" : ": " + problem));
        }
        return 0;
    }
    return Usage();
}

} // namespace

int main(int argc, char** argv) {
    // Whatever the host refuses (a root too long to name, a folder that cannot be read) ends
    // here with its reason, never in an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        // An exception reaches Fail, so it exits with 1, distinct from the usage code 2.
        return Fail(e.what());
    }
}
