// The mixer devices of the current machine, answered from its profile and machine.db.
#include "platform/Mixer.h"

#include "platform/MachineContext.h"
#include "platform/MixerChange.h"
#include "platform/NameCompare.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace platform {
namespace {

namespace t = backend::mixer_type;
// Ties the platform's component-type constants to the backend's, so types stored in the machine's
// line specs pass through FillLine and LineByType unchanged.
static_assert(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS == t::kDstSpeakers &&
              MIXERLINE_COMPONENTTYPE_DST_WAVEIN == t::kDstWaveIn &&
              MIXERLINE_COMPONENTTYPE_SRC_DIGITAL == t::kSrcDigital &&
              MIXERLINE_COMPONENTTYPE_SRC_LINE == t::kSrcLine &&
              MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE == t::kSrcMicrophone &&
              MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT == t::kSrcWaveOut &&
              MIXERLINE_COMPONENTTYPE_SRC_ANALOG == t::kSrcAnalog);
// The same tie for control types, which FillControl reports and the ONEBYTYPE lookup compares
// against.
static_assert(MIXERCONTROL_CONTROLTYPE_ONOFF == t::kOnOff &&
              MIXERCONTROL_CONTROLTYPE_MUTE == t::kMute &&
              MIXERCONTROL_CONTROLTYPE_LOUDNESS == t::kLoudness &&
              MIXERCONTROL_CONTROLTYPE_VOLUME == t::kVolume &&
              MIXERCONTROL_CONTROLTYPE_MUX == t::kMux);

// Bookkeeping for one handle from MixerOpen: the device index, the root of the machine it was
// opened on, and the listener id when window callbacks were requested (0 when none).
struct OpenMixer {
    UINT device = 0;
    std::filesystem::path machine; // a handle is good only on the machine it was opened on
    std::int64_t listener = 0;
};

// Process-wide handle table guarded by its own mutex. Handle values are handed out from 1 upward,
// so 0 is never a valid handle.
struct Handles {
    std::mutex mutex;
    std::map<HMIXER, OpenMixer> open;
    HMIXER next = 1;
};

// A function-local static, so the table is built on first use whatever the order of static
// initialisation.
Handles& OpenMixers() {
    static Handles h;
    return h;
}

// Zero-fills the array, then copies at most N-1 bytes, so the result is always terminated. For
// example, a 40-character name copied into char[32] keeps 31 characters.
template <std::size_t N> void CopyName(char (&out)[N], const std::string& name) {
    std::memset(out, 0, N);
    std::memcpy(out, name.data(), std::min(name.size(), N - 1));
}

// Destination d has line id d; its source s has line id ((s + 1) << 16) | d.
DWORD LineId(std::size_t destination, std::optional<std::size_t> source) {
    // The +1 keeps source 0 distinct from "no source". Destination 1 with source 2 gives (3 << 16)
    // | 1 = 0x30001. Destination 1 alone gives 1.
    return static_cast<DWORD>(destination | (source ? (*source + 1) << 16 : 0));
}

// The device a handle stands for, with its machine.
struct Target {
    // Held as a shared_ptr so the machine stays alive for the whole call even if UseMachineRoot
    // switches the process to another machine.
    std::shared_ptr<backend::Backend> machine;
    // Points into the machine's device list, so it is usable only while machine is held.
    const backend::MixerDeviceSpec* device = nullptr;
    UINT index = 0;
    backend::MixerStore& Mixers() const { return machine->mixers(); }
};

// A handle resolves only on the machine it was opened on, compared by root, and only while its
// device index still exists there. Anything else is reported as an invalid handle.
MMRESULT Resolve(HMIXER mixer, Target& out) {
    auto m = CurrentBackend();
    Handles& h = OpenMixers();
    std::lock_guard lock(h.mutex);
    auto it = h.open.find(mixer);
    if (!m || it == h.open.end() || it->second.machine != m->Root() ||
        it->second.device >= m->mixers().Devices().size())
        return MMSYSERR_INVALHANDLE;
    const UINT device = it->second.device;
    out.device = &m->mixers().Devices()[device];
    // The backend pointer is moved into the result only after the device pointer has been taken
    // from it.
    out.machine = std::move(m);
    out.index = device;
    return MMSYSERR_NOERROR;
}

struct LineRef {
    const backend::MixerLineSpec* line = nullptr;
    std::size_t destination = 0;
    std::optional<std::size_t> source;
};

std::optional<LineRef> LineById(const backend::MixerDeviceSpec& device, DWORD lineId) {
    // Splits an id built by LineId. The low 16 bits are the destination, and the high bits are the
    // source plus one, where zero means the destination itself.
    const std::size_t d = lineId & 0xFFFF;
    const std::size_t s = lineId >> 16;
    if (d >= device.destinations.size())
        return std::nullopt;
    const auto& dst = device.destinations[d];
    if (s == 0)
        return LineRef{&dst, d, std::nullopt};
    // s is one-based here, so s equal to sources.size() still names the last source.
    if (s > dst.sources.size())
        return std::nullopt;
    return LineRef{&dst.sources[s - 1], d, s - 1};
}

// The first destination of the type, or for a source type the first such source line in
// destination order.
std::optional<LineRef> LineByType(const backend::MixerDeviceSpec& device, DWORD type) {
    // A destination is checked before its own sources, and those before the next destination. So a
    // matching source under destination 0 wins over a matching destination 1.
    for (std::size_t d = 0; d < device.destinations.size(); ++d) {
        const auto& dst = device.destinations[d];
        if (dst.componentType == type)
            return LineRef{&dst, d, std::nullopt};
        for (std::size_t s = 0; s < dst.sources.size(); ++s)
            if (dst.sources[s].componentType == type)
                return LineRef{&dst.sources[s], d, s};
    }
    return std::nullopt;
}

void FillLine(const LineRef& ref, MixerLine& out) {
    const backend::MixerLineSpec& l = *ref.line;
    out.size = sizeof(MixerLine);
    out.destination = static_cast<DWORD>(ref.destination);
    out.source = static_cast<DWORD>(ref.source.value_or(0));
    out.lineId = LineId(ref.destination, ref.source);
    // Every line is reported active, and source lines also carry the source flag.
    out.lineFlags = MIXERLINE_LINEF_ACTIVE | (ref.source ? MIXERLINE_LINEF_SOURCE : 0);
    out.user = 0;
    out.componentType = l.componentType;
    out.channels = l.channels;
    out.connections = static_cast<DWORD>(l.sources.size());
    out.controls = static_cast<DWORD>(l.controls.size());
    CopyName(out.shortName, l.shortName);
    CopyName(out.name, l.name);
}

void FillControl(const backend::MixerControlSpec& c, MixerControl& out) {
    // The struct is zeroed first, so every field not set below reads as zero.
    out = MixerControl{};
    out.size = sizeof(MixerControl);
    out.controlId = c.id;
    out.controlType = c.type;
    out.controlFlags = (c.uniform ? MIXERCONTROL_CONTROLF_UNIFORM : 0) |
                       (c.IsList() ? MIXERCONTROL_CONTROLF_MULTIPLE : 0);
    out.multipleItems = static_cast<DWORD>(c.items.size());
    CopyName(out.shortName, c.shortName);
    CopyName(out.name, c.name);
    out.bounds.minimum = c.minimum;
    out.bounds.maximum = c.maximum;
    out.metrics.steps = c.steps;
}

// The control with that id on this device.
std::optional<backend::MixerControlLocation> ControlOf(const Target& t, DWORD controlId) {
    // Control ids are looked up across the machine's whole mixer store, so a control found on
    // another device is rejected.
    auto where = t.Mixers().Find(controlId);
    if (!where || where->device != t.index)
        return std::nullopt;
    return where;
}

MMRESULT ListText(const Target& target, const backend::MixerControlLocation& where,
                  const MixerControlDetails& d) {
    const backend::MixerControlSpec& c = *where.control;
    // Requires a list control, one channel, and from 1 up to the item count of entries. The first
    // multipleItems item names are written out.
    if (!c.IsList() || d.detailSize != sizeof(MixerListText) || d.channels != 1 ||
        d.multipleItems == 0 || d.multipleItems > c.items.size())
        return MMSYSERR_INVALPARAM;
    auto* out = static_cast<MixerListText*>(d.details);
    const auto& dst = target.device->destinations[where.destination];
    for (std::size_t i = 0; i < d.multipleItems; ++i) {
        out[i] = MixerListText{};
        CopyName(out[i].name, c.items[i]);
        // An item whose name matches a source line of the control's destination, ignoring case,
        // gets that source's line id in param1. Otherwise param1 stays 0. When several sources
        // match, the last one wins.
        for (std::size_t s = 0; s < dst.sources.size(); ++s)
            if (EqualsIgnoreCase(dst.sources[s].name, c.items[i]))
                out[i].param1 = LineId(where.destination, s);
    }
    return MMSYSERR_NOERROR;
}

// Checks the shape of a value exchange with the control: one flag per list item; for a plain
// control one value (the uniform form), one per channel, or any count for a one-channel control.
bool ValueShape(const backend::MixerControlSpec& c, const MixerControlDetails& d) {
    // Values are exchanged as 4-byte words, and at least one channel must be asked for.
    if (d.detailSize != 4 || d.channels == 0)
        return false;
    if (c.IsList())
        return d.channels == 1 && d.multipleItems == c.items.size();
    // For a 2-channel control, 1 or 2 channels pass and 3 fails. A 1-channel control accepts any
    // count from 1 to 8.
    return d.multipleItems == 0 &&
           (d.channels == 1 || d.channels == c.channels || c.channels == 1) && d.channels <= 8;
}

} // namespace

UINT MixerGetNumDevs() {
    const auto m = CurrentBackend();
    // Having no machine counts as zero devices.
    return m ? static_cast<UINT>(m->mixers().Devices().size()) : 0;
}

MMRESULT MixerGetID(std::uint64_t mixerObject, UINT* id, DWORD flags) {
    if (!id)
        return MMSYSERR_INVALPARAM;
    // For a handle, the id is the device it was opened on. Objects above 32 bits are rejected
    // before the narrowing cast.
    if (flags == MIXER_OBJECTF_HMIXER) {
        Target t;
        if (mixerObject > 0xFFFFFFFFu)
            return MMSYSERR_INVALHANDLE;
        if (MMRESULT r = Resolve(static_cast<HMIXER>(mixerObject), t))
            return r;
        *id = t.index;
        return MMSYSERR_NOERROR;
    }
    if (flags != MIXER_OBJECTF_MIXER)
        return MMSYSERR_INVALFLAG;
    // For a device id, the object is its own id once its range is checked.
    if (mixerObject >= MixerGetNumDevs())
        return MMSYSERR_BADDEVICEID;
    *id = static_cast<UINT>(mixerObject);
    return MMSYSERR_NOERROR;
}

MMRESULT MixerGetDevCaps(UINT id, MixerCaps* caps) {
    const auto m = CurrentBackend();
    if (!caps)
        return MMSYSERR_INVALPARAM;
    if (!m || id >= m->mixers().Devices().size())
        return MMSYSERR_BADDEVICEID;
    const auto& device = m->mixers().Devices()[id];
    *caps = MixerCaps{};
    // These three values are the same fixed numbers for every device apart from the index-based
    // product id.
    caps->manufacturerId = 1;
    caps->productId = static_cast<WORD>(id + 1);
    caps->driverVersion = 0x0500;
    CopyName(caps->name, device.name);
    caps->destinations = static_cast<DWORD>(device.destinations.size());
    return MMSYSERR_NOERROR;
}

MMRESULT MixerOpen(HMIXER* mixer, UINT id, HWND window, DWORD flags) {
    const auto m = CurrentBackend();
    if (!mixer)
        return MMSYSERR_INVALPARAM;
    *mixer = 0;
    // Only no callback or window callbacks are accepted.
    if (flags != CALLBACK_NULL && flags != CALLBACK_WINDOW)
        return MMSYSERR_INVALFLAG;
    if (!m || id >= m->mixers().Devices().size())
        return MMSYSERR_BADDEVICEID;
    // A device whose opens field is false is reported as allocated.
    if (!m->mixers().Devices()[id].opens)
        return MMSYSERR_ALLOCATED;
    // The handle records the machine root, so it stops resolving after the process switches
    // machines.
    OpenMixer entry{id, m->Root(), 0};
    if (flags == CALLBACK_WINDOW) {
        if (!IsWindow(window))
            return MMSYSERR_INVALPARAM;
        // The listener is registered with the machine along with this process's id. A zero id
        // means registration failed, and then no handle is created.
        entry.listener = m->mixers().AddListener(id, window, ::getpid());
        if (!entry.listener)
            return MMSYSERR_ERROR;
    }
    // The handle table lock is taken only after all checks and registration, and it is held just
    // for inserting the entry.
    Handles& h = OpenMixers();
    std::lock_guard lock(h.mutex);
    *mixer = h.next++;
    h.open[*mixer] = entry;
    return MMSYSERR_NOERROR;
}

MMRESULT MixerClose(HMIXER mixer) {
    OpenMixer entry;
    {
        // The entry is taken out under the lock, and the listener is removed afterwards without
        // holding the lock.
        Handles& h = OpenMixers();
        std::lock_guard lock(h.mutex);
        auto it = h.open.find(mixer);
        if (it == h.open.end())
            return MMSYSERR_INVALHANDLE;
        entry = it->second;
        h.open.erase(it);
    }
    const auto m = CurrentBackend();
    // A listener is removed only on the machine it was registered with. If the process has since
    // switched machines, this call does not touch it.
    if (entry.listener && m && m->Root() == entry.machine)
        m->mixers().RemoveListener(entry.listener);
    return MMSYSERR_NOERROR;
}

MMRESULT MixerGetLineInfo(HMIXER mixer, MixerLine* line, DWORD flags) {
    Target t;
    if (MMRESULT r = Resolve(mixer, t))
        return r;
    if (!line)
        return MMSYSERR_INVALPARAM;
    std::optional<LineRef> ref;
    const auto& dsts = t.device->destinations;
    // The flags choose how the caller's MixerLine names the line: by destination index, by
    // destination and source index, by line id, or by component type.
    switch (flags) {
    case MIXER_GETLINEINFOF_DESTINATION:
        if (line->destination < dsts.size())
            ref = LineRef{&dsts[line->destination], line->destination, std::nullopt};
        break;
    case MIXER_GETLINEINFOF_SOURCE:
        if (line->destination < dsts.size() &&
            line->source < dsts[line->destination].sources.size())
            ref = LineRef{&dsts[line->destination].sources[line->source], line->destination,
                          line->source};
        break;
    case MIXER_GETLINEINFOF_LINEID:
        ref = LineById(*t.device, line->lineId);
        break;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        ref = LineByType(*t.device, line->componentType);
        break;
    default:
        return MMSYSERR_INVALFLAG;
    }
    if (!ref)
        return MIXERR_INVALLINE;
    // FillLine overwrites the lookup fields, so the caller also gets the line's id and indices
    // back.
    FillLine(*ref, *line);
    return MMSYSERR_NOERROR;
}

MMRESULT MixerGetLineControls(HMIXER mixer, MixerLineControls* request, DWORD flags) {
    Target t;
    if (MMRESULT r = Resolve(mixer, t))
        return r;
    if (!request || !request->controls || request->controlSize != sizeof(MixerControl))
        return MMSYSERR_INVALPARAM;
    // ONEBYID finds the control anywhere on the device and writes its line id back into the
    // request.
    if (flags == MIXER_GETLINECONTROLSF_ONEBYID) {
        auto where = ControlOf(t, request->controlId);
        if (!where)
            return MIXERR_INVALCONTROL;
        request->lineId = LineId(where->destination, where->source);
        FillControl(*where->control, request->controls[0]);
        return MMSYSERR_NOERROR;
    }
    if (flags != MIXER_GETLINECONTROLSF_ALL && flags != MIXER_GETLINECONTROLSF_ONEBYTYPE)
        return MMSYSERR_INVALFLAG;
    auto ref = LineById(*t.device, request->lineId);
    if (!ref)
        return MIXERR_INVALLINE;
    const auto& controls = ref->line->controls;
    if (flags == MIXER_GETLINECONTROLSF_ALL) {
        // ALL needs count to equal the line's control count exactly. A line with no controls is an
        // error, not an empty success.
        if (request->count != controls.size() || controls.empty())
            return MMSYSERR_INVALPARAM;
        for (std::size_t i = 0; i < controls.size(); ++i)
            FillControl(controls[i], request->controls[i]);
        return MMSYSERR_NOERROR;
    }
    // ONEBYTYPE returns the first control of that type on the line and fills in its id.
    for (const auto& c : controls) {
        if (c.type == request->controlType) {
            request->controlId = c.id;
            FillControl(c, request->controls[0]);
            return MMSYSERR_NOERROR;
        }
    }
    return MIXERR_INVALCONTROL;
}

MMRESULT MixerGetControlDetails(HMIXER mixer, MixerControlDetails* details, DWORD flags) {
    Target t;
    if (MMRESULT r = Resolve(mixer, t))
        return r;
    if (!details || !details->details)
        return MMSYSERR_INVALPARAM;
    auto where = ControlOf(t, details->controlId);
    if (!where)
        return MIXERR_INVALCONTROL;
    // LISTTEXT is handled before the value-shape check, because ListText applies its own size
    // rules.
    if (flags == MIXER_GETCONTROLDETAILSF_LISTTEXT)
        return ListText(t, *where, *details);
    if (flags != MIXER_GETCONTROLDETAILSF_VALUE)
        return MMSYSERR_INVALFLAG;
    const backend::MixerControlSpec& c = *where->control;
    if (!ValueShape(c, *details))
        return MMSYSERR_INVALPARAM;
    std::vector<std::uint32_t> values;
    if (!t.Mixers().Read(c.id, values))
        return MMSYSERR_ERROR;
    auto* out = static_cast<DWORD*>(details->details);
    // n is the number of entries written: every stored value for a list control, otherwise the
    // requested channel count.
    const std::size_t n = c.IsList() ? values.size() : details->channels;
    // The uniform form of a multi-channel control reads the first (left) channel; a one-channel
    // control answers every channel asked for.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = values[std::min(i, values.size() - 1)];
    return MMSYSERR_NOERROR;
}

MMRESULT MixerSetControlDetails(HMIXER mixer, const MixerControlDetails* details, DWORD flags) {
    Target t;
    if (MMRESULT r = Resolve(mixer, t))
        return r;
    if (!details || !details->details)
        return MMSYSERR_INVALPARAM;
    if (flags != MIXER_SETCONTROLDETAILSF_VALUE)
        return MMSYSERR_INVALFLAG;
    auto where = ControlOf(t, details->controlId);
    if (!where)
        return MIXERR_INVALCONTROL;
    const backend::MixerControlSpec& c = *where->control;
    if (!ValueShape(c, *details))
        return MMSYSERR_INVALPARAM;
    const auto* in = static_cast<const DWORD*>(details->details);
    std::vector<std::uint32_t> values;
    // A 2-channel control given 2 channels stores both values. Given 1 channel, the uniform form,
    // it stores that one value for both channels.
    if (c.IsList())
        values.assign(in, in + c.items.size());
    else if (details->channels == c.channels)
        values.assign(in, in + c.channels);
    else // the uniform form, or more channels than a one-channel control has: the first value
        values.assign(c.channels, in[0]);
    std::string error;
    // A write the store refuses is reported as an invalid value, and its error text is dropped.
    if (!t.Mixers().Write(c.id, values, error))
        return MIXERR_INVALVALUE;
    // Listeners are notified only after a successful write.
    NotifyMixerControlChange(t.index, c.id);
    return MMSYSERR_NOERROR;
}

} // namespace platform
