#pragma once
// One reading of the current language file, kept for a whole caption refresh so a page that sets
// many captions reads the file once.
#include "pagekit/text/LanguageState.h"

#include "platform/PrivateProfile.h"

#include <QString>

#include <memory>
#include <string_view>

namespace pagekit::text {

class LanguageFileReader {
  public:
    // Reads the file the state's lookups use now; a missing or unreadable file gives defaults.
    explicit LanguageFileReader(const LanguageState& state);

    QString LookupText(std::string_view section, std::string_view key,
                       const char* defaultText) const;
    QString LookupText(std::string_view section, std::string_view key,
                       std::string_view defaultText) const;
    // Default-from-control form.
    QString LookupText(std::string_view section, std::string_view key,
                       const QString& defaultText) const;

  private:
    std::shared_ptr<const platform::PrivateProfileFile> file_;
};

} // namespace pagekit::text
