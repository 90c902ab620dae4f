/*
 * Finds resources in the Qt resource tree under :/res by scanning one directory per type and one
 * file per name, both compared without regard to case, then reads the first match whole into a
 * byte vector.
 */
#include "platform/Resources.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string>

namespace platform {
namespace {

// Resources live at ":/res/<TYPE>/<id or name>".
std::optional<QString> Find(std::string_view type, std::string_view name) {
    const QString wantedType = QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size()));
    const QString wantedName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // Empty parts and slashes are refused, so a lookup never leaves the single directory level
    // under :/res.
    if (wantedType.isEmpty() || wantedName.isEmpty() || wantedType.contains('/') ||
        wantedName.contains('/'))
        return std::nullopt;
    const QDir root(QStringLiteral(":/res"));
    for (const QString& t : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (t.compare(wantedType, Qt::CaseInsensitive) != 0)
            continue;
        const QDir dir(root.filePath(t));
        for (const QString& n : dir.entryList(QDir::Files))
            if (n.compare(wantedName, Qt::CaseInsensitive) == 0)
                return dir.filePath(n);
    }
    return std::nullopt;
}

std::optional<ResourceBytes> Read(const std::optional<QString>& path) {
    if (!path)
        return std::nullopt;
    QFile f(*path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty vector, not nothing; only a missing match or a failed open
    // gives nothing.
    const QByteArray data = f.readAll();
    return ResourceBytes(data.begin(), data.end());
}

} // namespace

// The id is searched as decimal text: id 7 matches a file named "7" but not "007".
std::optional<ResourceBytes> LoadResource(std::string_view type, unsigned id) {
    return Read(Find(type, std::to_string(id)));
}

std::optional<ResourceBytes> LoadResource(std::string_view type, std::string_view name) {
    return Read(Find(type, name));
}

bool ResourceExists(std::string_view type, unsigned id) {
    return Find(type, std::to_string(id)).has_value();
}

} // namespace platform
