#pragma once
// The program's language state: which language the user chose, which one Windows uses, the file
// each is read from, and which of the two every lookup takes. One object lives in the main
// state (pagekit::ControlCenter::language); pages look their texts up through it.
#include "pagekit/text/LanguageTables.h"
#include "pagekit/text/RefreshList.h"

#include "platform/SystemInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace platform {
class PrivateProfileFile;
}

namespace pagekit::text {

// The pages that offer a language combo box, in the order a change looks for the active one.
enum class LanguageComboOwner { Advance, General, SoundEffect };

class LanguageState {
  public:
    // Computes both ids and both file paths: the stored choice (or the settings file's
    // [General] "DefaultLang"), and the Windows user-interface language.
    void SelectLanguage();
    // Construction: a stored choice that names a table row makes lookups use the selected file.
    // Always ends with SelectLanguage.
    void ApplyStoredLanguage();

    // The text of key in section of the current language file, or the default. The QString form
    // passes a control's current caption as the default.
    QString LookupText(std::string_view section, std::string_view key,
                       const char* defaultText) const;
    QString LookupText(std::string_view section, std::string_view key,
                       std::string_view defaultText) const;
    QString LookupText(std::string_view section, std::string_view key,
                       const QString& defaultText) const;

    // The file lookups read now: AutoLanguageFile when UseAutoLanguage, else SelectedLanguageFile.
    const std::string& CurrentLanguageFile() const;
    // That file as it reads now. It is read on every call, and parsed again only when its path
    // or its bytes differ from the last call's: a page's refresh looks up dozens of captions.
    std::shared_ptr<const platform::PrivateProfileFile> CurrentFileContents() const;

    WORD SelectedLanguageId() const { return selectedId_; }
    WORD AutoLanguageId() const { return autoId_; }
    // SelectedLanguageId as the last selection left it, for the window messages.
    WORD SelectedLanguageCopy() const { return selectedCopy_; }
    const std::string& SelectedLanguageFile() const { return selectedFile_; }
    const std::string& AutoLanguageFile() const { return autoFile_; }
    bool UseAutoLanguage() const { return useAuto_ != 0; }
    // Set once a Japanese file path was built; captions then take the default character set.
    bool JapaneseFonts() const { return japaneseFonts_; }
    // The Windows version the last selection read (the main window tests it too).
    const platform::OsVersionInfo& OsVersion() const { return os_; }

    // A language chosen in a combo box (or stored): Auto (0) follows Windows, any other id the
    // selected file.
    void FollowChoice(WORD id) { useAuto_ = id == kAutoLanguageId ? 1u : 0u; }

    RefreshList& Refreshes() { return refreshes_; }
    const RefreshList& Refreshes() const { return refreshes_; }

    // A page's language combo box, registered by SetUpLanguageCombo when the page exists.
    void RegisterCombo(LanguageComboOwner owner, QComboBox* combo);
    // The combo a change reads: the advanced page's, else the General page's, else the
    // sound-effect page's while it is not hidden; nothing when none qualifies.
    QComboBox* ActiveCombo() const;

    // Boards with FixedConnectorLayout: the nine HD connector captions in their order
    // (line out, rear, centre/subwoofer, side, mic in, front mic in, line in, front line in,
    // front headphone). Each is a QObject with a "text" property. Dropped with its owner.
    void SetFixedConnectorCaptions(const QObject* owner,
                                   std::function<std::vector<QObject*>()> captions);
    // Empty unless set and its owner lives.
    std::vector<QObject*> FixedConnectorCaptions() const;
    bool HasFixedConnectorLayout() const;

  private:
    WORD selectedId_ = 0;
    WORD autoId_ = 0;
    WORD selectedCopy_ = 0;
    std::string selectedFile_ = "NULL";
    std::string autoFile_ = "NULL";
    platform::DWORD useAuto_ = 1;
    bool japaneseFonts_ = false;
    platform::OsVersionInfo os_;

    RefreshList refreshes_;
    QPointer<QObject> combos_[3];
    bool fixedCaptionsSet_ = false;
    bool fixedCaptionsOwned_ = false;
    QPointer<QObject> fixedCaptionsOwner_;
    std::function<std::vector<QObject*>()> fixedCaptions_;
    // Shared by copies of the state: what it holds is only ever the parse of the bytes beside it.
    struct ParsedFile {
        std::mutex lock;
        std::string path;
        std::optional<std::string> bytes;
        std::shared_ptr<const platform::PrivateProfileFile> file;
    };
    std::shared_ptr<ParsedFile> parsed_ = std::make_shared<ParsedFile>();

    std::string FileFor(WORD id);
};

} // namespace pagekit::text
