#pragma once
// The system's sound-buffer interfaces, played by the machine's sound devices: device
// enumeration, speaker configuration, primary and secondary buffers (plain PCM and the
// extensible multichannel form), 3D buffers and listener, position notifications, property
// sets, and capture.
//
// Objects are reference counted. A call on an object after its last Release, or on a buffer
// whose device object is gone, fails with DSERR_UNINITIALIZED instead of touching freed state.
#include "platform/DirectSoundTypes.h"
#include "platform/WindowMessages.h"

namespace platform {

class IUnknown {
  public:
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;

  protected:
    ~IUnknown() = default;
};

class IDirectSoundBuffer : public IUnknown {
  public:
    virtual HRESULT GetCaps(DSBCAPS* caps) = 0;
    virtual HRESULT GetCurrentPosition(DWORD* play, DWORD* write) = 0;
    virtual HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    virtual HRESULT GetPan(LONG* pan) = 0;
    virtual HRESULT GetFrequency(DWORD* frequency) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    // Two regions: the second is used when the locked range wraps past the buffer's end.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2,
                         DWORD* bytes2, DWORD flags) = 0;
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
    virtual HRESULT SetVolume(LONG volume) = 0;
    virtual HRESULT SetPan(LONG pan) = 0;
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Unlock(void* region1, DWORD bytes1, void* region2, DWORD bytes2) = 0;
    virtual HRESULT Restore() = 0;

  protected:
    ~IDirectSoundBuffer() = default;
};

class IDirectSound3DBuffer : public IUnknown {
  public:
    virtual HRESULT GetAllParameters(DS3DBUFFER* parameters) = 0;
    virtual HRESULT SetAllParameters(const DS3DBUFFER* parameters, DWORD apply) = 0;
    virtual HRESULT SetPosition(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT SetVelocity(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT SetMinDistance(float distance, DWORD apply) = 0;
    virtual HRESULT SetMaxDistance(float distance, DWORD apply) = 0;
    virtual HRESULT SetMode(DWORD mode, DWORD apply) = 0;

  protected:
    ~IDirectSound3DBuffer() = default;
};

class IDirectSound3DListener : public IUnknown {
  public:
    virtual HRESULT GetAllParameters(DS3DLISTENER* parameters) = 0;
    virtual HRESULT SetAllParameters(const DS3DLISTENER* parameters, DWORD apply) = 0;
    virtual HRESULT SetPosition(float x, float y, float z, DWORD apply) = 0;
    virtual HRESULT SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                   float topZ, DWORD apply) = 0;
    virtual HRESULT SetDistanceFactor(float factor, DWORD apply) = 0;
    virtual HRESULT SetRolloffFactor(float factor, DWORD apply) = 0;
    virtual HRESULT SetDopplerFactor(float factor, DWORD apply) = 0;
    virtual HRESULT CommitDeferredSettings() = 0;

  protected:
    ~IDirectSound3DListener() = default;
};

class IDirectSoundNotify : public IUnknown {
  public:
    virtual HRESULT SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) = 0;

  protected:
    ~IDirectSoundNotify() = default;
};

class IKsPropertySet : public IUnknown {
  public:
    virtual HRESULT Get(const GUID& set, DWORD id, void* instance, DWORD instanceSize, void* data,
                        DWORD dataSize, DWORD* returned) = 0;
    virtual HRESULT Set(const GUID& set, DWORD id, void* instance, DWORD instanceSize, void* data,
                        DWORD dataSize) = 0;
    virtual HRESULT QuerySupport(const GUID& set, DWORD id, DWORD* support) = 0;

  protected:
    ~IKsPropertySet() = default;
};

class IDirectSound : public IUnknown {
  public:
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* description, IDirectSoundBuffer** buffer,
                                      IUnknown* outer) = 0;
    virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original,
                                         IDirectSoundBuffer** duplicate) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
    virtual HRESULT GetSpeakerConfig(DWORD* config) = 0;
    virtual HRESULT SetSpeakerConfig(DWORD config) = 0;

  protected:
    ~IDirectSound() = default;
};

class IDirectSoundCaptureBuffer : public IUnknown {
  public:
    virtual HRESULT GetCurrentPosition(DWORD* capture, DWORD* read) = 0;
    virtual HRESULT GetFormat(WAVEFORMATEX* format, DWORD size, DWORD* written) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** region1, DWORD* bytes1, void** region2,
                         DWORD* bytes2, DWORD flags) = 0;
    virtual HRESULT Start(DWORD flags) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT Unlock(void* region1, DWORD bytes1, void* region2, DWORD bytes2) = 0;

  protected:
    ~IDirectSoundCaptureBuffer() = default;
};

class IDirectSoundCapture : public IUnknown {
  public:
    virtual HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* description,
                                        IDirectSoundCaptureBuffer** buffer, IUnknown* outer) = 0;

  protected:
    ~IDirectSoundCapture() = default;
};

// Called once per device: the default device first with a null GUID, then each device.
// Returning false ends the enumeration.
using LPDSENUMCALLBACK = BOOL (*)(const GUID* guid, const char* description, const char* module,
                                  void* context);

HRESULT DirectSoundEnumerate(LPDSENUMCALLBACK callback, void* context);
// `device` null (or the null GUID): the default playback device.
HRESULT DirectSoundCreate(const GUID* device, IDirectSound** out, IUnknown* outer);
HRESULT DirectSoundCaptureEnumerate(LPDSENUMCALLBACK callback, void* context);
HRESULT DirectSoundCaptureCreate(const GUID* device, IDirectSoundCapture** out, IUnknown* outer);

} // namespace platform
