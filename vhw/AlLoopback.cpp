/*
 * Mixes OpenAL sound into memory and plays stereo blocks on the host. AlLoopback opens a loopback
 * device whose float format, channel layout and HRTF follow a SpeakerLayout, adds one reverb
 * effect slot when EFX allows it, and hands out mixed frames through Render. HostOutput streams
 * 16-bit stereo blocks through a single source on the default device and recycles its buffers.
 * Both rely on the Functions table, which is looked up once. Contexts are per thread, so each
 * object makes its own context current with setThreadContext before it issues AL calls, and
 * callers of AlLoopback must do the same with MakeCurrent.
 */
#include "vhw/AlLoopback.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vhw {
namespace {

// OpenAL Soft's extension entry points, looked up once.
struct AlFunctions {
    // Each pointer stays null when its lookup fails or the extensions it needs are absent.
    LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALCRESETDEVICESOFT reset = nullptr;
    PFNALCSETTHREADCONTEXTPROC setThreadContext = nullptr;
    LPALGENEFFECTS genEffects = nullptr;
    LPALDELETEEFFECTS deleteEffects = nullptr;
    LPALEFFECTI effecti = nullptr;
    LPALEFFECTF effectf = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS genSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS deleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI sloti = nullptr;

    // Loopback needs all four device entry points, and Effects needs all seven EFX ones. Open
    // tests these before calling any of them.
    bool Loopback() const { return loopbackOpen && render && reset && setThreadContext; }
    bool Effects() const {
        return genEffects && deleteEffects && effecti && effectf && genSlots && deleteSlots &&
               sloti;
    }
};

template <typename F> F Alc(const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(nullptr, name));
}
template <typename F> F Al(const char* name) {
    return reinterpret_cast<F>(alGetProcAddress(name));
}

// A function-local static, so it is initialised once even when several threads call first. Without
// both loopback and thread-local-context extensions, every pointer stays null and both Open
// functions return null.
const AlFunctions& Functions() {
    static const AlFunctions f = [] {
        AlFunctions a;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ||
            !alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context"))
            return a;
        a.loopbackOpen = Alc<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
        a.render = Alc<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
        a.reset = Alc<LPALCRESETDEVICESOFT>("alcResetDeviceSOFT");
        a.setThreadContext = Alc<PFNALCSETTHREADCONTEXTPROC>("alcSetThreadContext");
        a.genEffects = Al<LPALGENEFFECTS>("alGenEffects");
        a.deleteEffects = Al<LPALDELETEEFFECTS>("alDeleteEffects");
        a.effecti = Al<LPALEFFECTI>("alEffecti");
        a.effectf = Al<LPALEFFECTF>("alEffectf");
        a.genSlots = Al<LPALGENAUXILIARYEFFECTSLOTS>("alGenAuxiliaryEffectSlots");
        a.deleteSlots = Al<LPALDELETEAUXILIARYEFFECTSLOTS>("alDeleteAuxiliaryEffectSlots");
        a.sloti = Al<LPALAUXILIARYEFFECTSLOTI>("alAuxiliaryEffectSloti");
        return a;
    }();
    return f;
}

// Values outside the enum fall through to stereo.
ALCint ChannelsOf(LayoutKind kind) {
    switch (kind) {
    case LayoutKind::Mono:
        return ALC_MONO_SOFT;
    case LayoutKind::Stereo:
        return ALC_STEREO_SOFT;
    case LayoutKind::Quad:
        return ALC_QUAD_SOFT;
    case LayoutKind::X51:
        return ALC_5POINT1_SOFT;
    case LayoutKind::X71:
        return ALC_7POINT1_SOFT;
    }
    return ALC_STEREO_SOFT;
}

// Key and value pairs ending in 0: float samples at kDeviceRate in the layout's channel format,
// with HRTF on or off as the layout says.
std::vector<ALCint> Attributes(const SpeakerLayout& layout) {
    // The limiter would bend the levels the jack sensing measures.
    return {ALC_FORMAT_CHANNELS_SOFT,
            ChannelsOf(layout.kind),
            ALC_FORMAT_TYPE_SOFT,
            ALC_FLOAT_SOFT,
            ALC_FREQUENCY,
            static_cast<ALCint>(kDeviceRate),
            ALC_HRTF_SOFT,
            layout.hrtf ? ALC_TRUE : ALC_FALSE,
            ALC_OUTPUT_LIMITER_SOFT,
            ALC_FALSE,
            0};
}

// A NaN input comes out as lo, because std::max(lo, NaN) keeps lo. For example, Clamp(25, 0.1, 20)
// gives 20.
float Clamp(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}

} // namespace

// Any early return destroys the partly built object, so the destructor closes a device whose
// context failed. The layout is kept by address, so it must outlive the loopback, and Reset
// compares against it.
std::unique_ptr<AlLoopback> AlLoopback::Open(const SpeakerLayout& layout) {
    const AlFunctions& f = Functions();
    if (!f.Loopback())
        return nullptr;
    std::unique_ptr<AlLoopback> lb(new AlLoopback);
    lb->device_ = f.loopbackOpen(nullptr);
    if (!lb->device_)
        return nullptr;
    const auto attrs = Attributes(layout);
    lb->context_ = alcCreateContext(lb->device_, attrs.data());
    if (!lb->context_)
        return nullptr;
    lb->layout_ = &layout;
    // AL calls act on the thread's current context, so it must be made current before the global
    // settings below.
    lb->MakeCurrent();
    // Doppler shifts are applied while feeding, so OpenAL only places sounds.
    alDopplerFactor(0.0f);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (f.Effects() && alcIsExtensionPresent(lb->device_, "ALC_EXT_EFX")) {
        // Clears any earlier error, so the check that follows reflects only the EAX reverb
        // request; on failure the standard reverb type is used.
        alGetError();
        f.genEffects(1, &lb->effect_);
        f.effecti(lb->effect_, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        lb->eaxReverb_ = alGetError() == AL_NO_ERROR;
        if (!lb->eaxReverb_)
            f.effecti(lb->effect_, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
        f.genSlots(1, &lb->slot_);
        // Without a slot, SetReverb does nothing, so the effect stays unused.
        if (alGetError() != AL_NO_ERROR)
            lb->slot_ = 0;
        // Applies the default room and attaches the effect to the slot.
        lb->SetReverb(RoomReverb{});
    }
    return lb;
}

// The context is made current so the effect and slot are deleted from it. It is then released from
// the thread before being destroyed, and the device is closed last.
AlLoopback::~AlLoopback() {
    const AlFunctions& f = Functions();
    if (context_) {
        MakeCurrent();
        if (slot_)
            f.deleteSlots(1, &slot_);
        if (effect_)
            f.deleteEffects(1, &effect_);
        f.setThreadContext(nullptr);
        alcDestroyContext(context_);
    }
    if (device_)
        alcCloseDevice(device_);
}

void AlLoopback::MakeCurrent() const {
    Functions().setThreadContext(context_);
}

// Checks the pointer because this can be called when the lookups failed.
void AlLoopback::ClearCurrent() {
    if (Functions().setThreadContext)
        Functions().setThreadContext(nullptr);
}

// Compares by address. The same layout object returns true with no work, but an equal copy still
// resets the device. On failure the old layout stays recorded.
bool AlLoopback::Reset(const SpeakerLayout& layout) {
    if (&layout == layout_)
        return true;
    const auto attrs = Attributes(layout);
    if (!Functions().reset(device_, attrs.data()))
        return false;
    layout_ = &layout;
    return true;
}

// True only when the device reports ALC_TRUE for HRTF.
bool AlLoopback::HrtfActive() const {
    ALCint status = ALC_FALSE;
    alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &status);
    return status == ALC_TRUE;
}

// Writes frames times the layout's channel count floats; for example, 480 frames of 5.1 fills 2880
// floats, so out must be at least that large.
void AlLoopback::Render(float* out, std::size_t frames) {
    Functions().render(device_, out, static_cast<ALCsizei>(frames));
}

// Does nothing without a slot. Each value goes to the EAX or standard parameter, depending on
// which effect type was accepted. Gains come from GainOfMillibels and are capped at 1, except
// reflections (3.16) and late reverb (10). Diffusion and density arrive in percent, so 100 becomes
// 1.0.
void AlLoopback::SetReverb(const RoomReverb& r) {
    const AlFunctions& f = Functions();
    if (!slot_)
        return;
    MakeCurrent();
    // The I3DL2 record in millibels and percent, mapped onto OpenAL Soft's reverb.
    const auto gain = [](std::int32_t mB, float max) {
        return Clamp(GainOfMillibels(mB), 0.0f, max);
    };
    const auto set = [&](ALenum eax, ALenum plain, float v) {
        f.effectf(effect_, eaxReverb_ ? eax : plain, v);
    };
    set(AL_EAXREVERB_GAIN, AL_REVERB_GAIN, gain(r.room, 1.0f));
    set(AL_EAXREVERB_GAINHF, AL_REVERB_GAINHF, gain(r.roomHF, 1.0f));
    set(AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, AL_REVERB_ROOM_ROLLOFF_FACTOR,
        Clamp(r.roomRolloffFactor, 0.0f, 10.0f));
    set(AL_EAXREVERB_DECAY_TIME, AL_REVERB_DECAY_TIME, Clamp(r.decayTime, 0.1f, 20.0f));
    set(AL_EAXREVERB_DECAY_HFRATIO, AL_REVERB_DECAY_HFRATIO, Clamp(r.decayHFRatio, 0.1f, 2.0f));
    set(AL_EAXREVERB_REFLECTIONS_GAIN, AL_REVERB_REFLECTIONS_GAIN, gain(r.reflections, 3.16f));
    set(AL_EAXREVERB_REFLECTIONS_DELAY, AL_REVERB_REFLECTIONS_DELAY,
        Clamp(r.reflectionsDelay, 0.0f, 0.3f));
    set(AL_EAXREVERB_LATE_REVERB_GAIN, AL_REVERB_LATE_REVERB_GAIN, gain(r.reverb, 10.0f));
    set(AL_EAXREVERB_LATE_REVERB_DELAY, AL_REVERB_LATE_REVERB_DELAY,
        Clamp(r.reverbDelay, 0.0f, 0.1f));
    set(AL_EAXREVERB_DIFFUSION, AL_REVERB_DIFFUSION, Clamp(r.diffusion / 100.0f, 0.0f, 1.0f));
    set(AL_EAXREVERB_DENSITY, AL_REVERB_DENSITY, Clamp(r.density / 100.0f, 0.0f, 1.0f));
    // Only the EAX reverb has an HF reference; it is clamped to 1000 to 20000 Hz.
    if (eaxReverb_)
        f.effectf(effect_, AL_EAXREVERB_HFREFERENCE, Clamp(r.hfReference, 1000.0f, 20000.0f));
    // An effect slot copies the effect's parameters when the effect is attached, so it is attached
    // again after every change.
    f.sloti(slot_, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(effect_));
}

// CORVANE_HOST_AUDIO set to "0" turns host output off. The loopback lookups are required because
// this code also switches contexts with setThreadContext. A successful Open leaves its context
// current on the calling thread.
std::unique_ptr<HostOutput> HostOutput::Open() {
    if (const char* env = std::getenv("CORVANE_HOST_AUDIO"); env && std::strcmp(env, "0") == 0)
        return nullptr;
    const AlFunctions& f = Functions();
    if (!f.Loopback())
        return nullptr;
    std::unique_ptr<HostOutput> out(new HostOutput);
    out->device_ = alcOpenDevice(nullptr);
    if (!out->device_)
        return nullptr;
    // OpenAL Soft's silent fallback is no sound device.
    const char* name = alcGetString(out->device_, ALC_DEVICE_SPECIFIER);
    if (name && std::strcmp(name, "No Output") == 0)
        return nullptr;
    out->context_ = alcCreateContext(out->device_, nullptr);
    if (!out->context_)
        return nullptr;
    f.setThreadContext(out->context_);
    alGenSources(1, &out->source_);
    // Left stays left: a stereo buffer is otherwise panned to the host's speakers.
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(out->source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    return out;
}

// Stops the source and unqueues whatever it still holds, so those buffers and the source can be
// deleted before the context is destroyed.
HostOutput::~HostOutput() {
    if (context_) {
        Functions().setThreadContext(context_);
        if (source_) {
            alSourceStop(source_);
            ALint queued = 0;
            alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
            std::vector<ALuint> buffers(static_cast<std::size_t>(queued));
            alSourceUnqueueBuffers(source_, queued, buffers.data());
            alDeleteBuffers(queued, buffers.data());
            alDeleteSources(1, &source_);
        }
        Functions().setThreadContext(nullptr);
        alcDestroyContext(context_);
    }
    if (device_)
        alcCloseDevice(device_);
}

// stereo holds frames interleaved left and right pairs. Finished buffers are collected first, and
// queued is counted after that, so it covers only blocks still waiting.
void HostOutput::Play(const float* stereo, std::size_t frames) {
    Functions().setThreadContext(context_);
    ALint processed = 0, queued = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    std::vector<ALuint> done(static_cast<std::size_t>(processed));
    if (processed)
        alSourceUnqueueBuffers(source_, processed, done.data());
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    if (queued > 8) { // the host fell behind: drop this period rather than drift
        alDeleteBuffers(processed, done.data());
        return;
    }
    // Each sample is clamped to plus or minus 1 and scaled; for example, 0.5 gives
    // lround(16383.5), which is 16384.
    std::vector<std::int16_t> pcm(frames * 2);
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(Clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
    // The last finished buffer is reused and the others are deleted; a new buffer is made only
    // when none has finished.
    ALuint buffer = 0;
    if (!done.empty()) {
        buffer = done.back();
        done.pop_back();
    } else {
        alGenBuffers(1, &buffer);
    }
    if (!done.empty())
        alDeleteBuffers(static_cast<ALsizei>(done.size()), done.data());
    // Byte size is samples times 2, for example 480 frames becomes 960 samples, which is 1920
    // bytes.
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                 static_cast<ALsizei>(kDeviceRate));
    alSourceQueueBuffers(source_, 1, &buffer);
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // queued was counted before this block was added. Playback therefore starts, or restarts after
    // running dry, only once at least three blocks are waiting.
    if (state != AL_PLAYING && queued >= 2)
        alSourcePlay(source_);
}

} // namespace vhw
