/*
 * Keeps the selected and Windows language ids and their files. SelectLanguage recomputes both from
 * the stored choice, the settings file and the OS, and useAuto_ decides which file lookups read.
 * Lookups parse the current file through a cache that copies share, and the state also holds the
 * registered combos and the fixed-connector caption source.
 */
#include "pagekit/text/LanguageState.h"

#include "pagekit/text/DebugLine.h"
#include "pagekit/text/LanguageFileReader.h"
#include "pagekit/text/LanguageFiles.h"
#include "pagekit/text/StoredLanguage.h"
#include "pagekit/text/SystemLanguage.h"

#include "platform/Paths.h"
#include "platform/PrivateProfile.h"

#include <QComboBox>

namespace pagekit::text {

namespace {

// The settings file that may name a default language, inside the machine's current folder.
WORD DefaultLanguageFromSettings() {
    const std::string settings = platform::GetCurrentDirectory() + "\\OSSndMgr.ini";
    return DefaultLanguageFromName(
        platform::GetPrivateProfileString("General", "DefaultLang", "", 64, settings));
}

} // namespace

std::string LanguageState::FileFor(WORD id) {
    // Once set, the flag stays set: nothing in this class clears it, even after a switch away from
    // Japanese.
    if (IsJapaneseLanguage(id))
        japaneseFonts_ = true;
    return LanguageFileFor(id);
}

void LanguageState::SelectLanguage() {
    const bool stored = ReadStoredLanguage(selectedId_);
    // Logs the value left by the stored-language read, before the settings fallback replaces it.
    DebugLine("[CPL]Get register language(_wLangId)=%x\n", selectedId_);
    if (!stored)
        selectedId_ = DefaultLanguageFromSettings();
    selectedCopy_ = selectedId_;
    selectedFile_ = FileFor(selectedId_);

    platform::GetVersionEx(os_);
    autoId_ = FindAutoLanguageId(os_, autoId_);
    autoFile_ = FileFor(autoId_);
}

void LanguageState::ApplyStoredLanguage() {
    WORD stored = 0;
    // Only a nonzero id that names a table row switches lookups to the selected file; a stored
    // Auto leaves useAuto_ as it was.
    if (ReadStoredLanguage(stored) && stored != 0 && LanguageRowForId(stored)) {
        useAuto_ = 0;
        selectedId_ = stored;
    }
    SelectLanguage();
}

const std::string& LanguageState::CurrentLanguageFile() const {
    return useAuto_ == 1 ? autoFile_ : selectedFile_;
}

std::shared_ptr<const platform::PrivateProfileFile> LanguageState::CurrentFileContents() const {
    const std::string& path = CurrentLanguageFile();
    std::optional<std::string> bytes;
    // Read outside the lock on every call. An unresolvable path or failed read leaves bytes empty
    // and yields an empty parsed file, so every lookup returns its default.
    if (const auto host = platform::ResolvePath(path))
        bytes = platform::ReadProfileText(*host);
    const std::lock_guard guard(parsed_->lock);
    // Reparsing only when the path or bytes differ keeps one parse for the dozens of lookups in a
    // refresh. A pointer already handed out stays valid after a later reparse.
    if (!parsed_->file || parsed_->path != path || parsed_->bytes != bytes) {
        parsed_->file = std::make_shared<const platform::PrivateProfileFile>(
            bytes ? platform::PrivateProfileFile::FromText(*bytes)
                  : platform::PrivateProfileFile());
        parsed_->path = path;
        parsed_->bytes = std::move(bytes);
    }
    return parsed_->file;
}

QString LanguageState::LookupText(std::string_view section, std::string_view key,
                                  const char* defaultText) const {
    return LanguageFileReader(*this).LookupText(section, key, defaultText);
}

QString LanguageState::LookupText(std::string_view section, std::string_view key,
                                  std::string_view defaultText) const {
    return LanguageFileReader(*this).LookupText(section, key, defaultText);
}

QString LanguageState::LookupText(std::string_view section, std::string_view key,
                                  const QString& defaultText) const {
    return LanguageFileReader(*this).LookupText(section, key, defaultText);
}

void LanguageState::RegisterCombo(LanguageComboOwner owner, QComboBox* combo) {
    combos_[static_cast<int>(owner)] = combo;
}

QComboBox* LanguageState::ActiveCombo() const {
    // QPointer turns null when a combo is destroyed, so qobject_cast skips it; the advanced combo
    // wins even while hidden.
    if (auto* advance = qobject_cast<QComboBox*>(combos_[int(LanguageComboOwner::Advance)]))
        return advance;
    if (auto* general = qobject_cast<QComboBox*>(combos_[int(LanguageComboOwner::General)]))
        return general;
    auto* soundEffect = qobject_cast<QComboBox*>(combos_[int(LanguageComboOwner::SoundEffect)]);
    return soundEffect && !soundEffect->isHidden() ? soundEffect : nullptr;
}

void LanguageState::SetFixedConnectorCaptions(const QObject* owner,
                                              std::function<std::vector<QObject*>()> captions) {
    fixedCaptionsSet_ = static_cast<bool>(captions);
    // A null owner means the captions never expire; with an owner, its destruction clears the
    // QPointer and HasFixedConnectorLayout turns false.
    fixedCaptionsOwned_ = owner != nullptr;
    fixedCaptionsOwner_ = const_cast<QObject*>(owner);
    fixedCaptions_ = std::move(captions);
}

bool LanguageState::HasFixedConnectorLayout() const {
    return fixedCaptionsSet_ && (!fixedCaptionsOwned_ || fixedCaptionsOwner_);
}

std::vector<QObject*> LanguageState::FixedConnectorCaptions() const {
    if (!HasFixedConnectorLayout())
        return {};
    return fixedCaptions_();
}

} // namespace pagekit::text
