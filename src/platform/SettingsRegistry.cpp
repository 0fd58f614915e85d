#include "platform/SettingsRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIODevice>
#include <QStringList>
#include <map>
#include <vector>

namespace pageloom {
namespace {

// Private-use characters that stand in for what QSettings would take as group separators.
// kEscape before any of the four makes it literal, so every name maps to exactly one key.
constexpr QChar kEscape(0xE000);
constexpr QChar kSlash(0xE02F);
constexpr QChar kBackslash(0xE05C);
constexpr QChar kValueMark(0xE03D); // starts the last part of a value's key

constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
constexpr char kRoot[] = "HKEY_LOCAL_MACHINE";

QString Escape(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == u'/') {
            out += kSlash;
        } else if (c == u'\\') {
            out += kBackslash;
        } else {
            if (c == kEscape || c == kSlash || c == kBackslash || c == kValueMark)
                out += kEscape;
            out += c;
        }
    }
    return out;
}

QString Unescape(const QString& part) {
    QString out;
    out.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part[i];
        if (c == kEscape && i + 1 < part.size())
            out += part[++i];
        else if (c == kSlash)
            out += u'/';
        else if (c == kBackslash)
            out += u'\\';
        else
            out += c;
    }
    return out;
}

// The QSettings group of a key path given as its names ("Software", "Yarrow", ...).
QString GroupOf(const QStringList& keyNames) {
    QString group;
    for (const QString& keyName : keyNames) {
        if (!group.isEmpty())
            group += u'/';
        group += Escape(keyName);
    }
    return group;
}

QString ValueKey(const QString& group, const QString& name) {
    QString key = group;
    if (!key.isEmpty())
        key += u'/';
    key += kValueMark;
    key += Escape(name);
    return key;
}

// A string in double quotes with backslash and quote escaped, as registry exports write it.
void AppendQuoted(QString& out, const QString& text) {
    out += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
}

bool WriteRegFile(QIODevice& device, const QSettings::SettingsMap& map) {
    // Key path (its names in order) -> value name -> text; both sorted.
    std::map<std::vector<QString>, std::map<QString, QString>> keys;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QStringList parts = it.key().split(u'/', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        QString name = parts.takeLast();
        if (name.startsWith(kValueMark))
            name.remove(0, 1);
        std::vector<QString> path;
        path.reserve(parts.size());
        for (const QString& part : parts)
            path.push_back(Unescape(part));
        keys[path][Unescape(name)] = it.value().toString();
    }

    QString out = QString::fromLatin1(kHeader);
    out += u"\n\n";
    for (const auto& [path, values] : keys) {
        out += u'[';
        out += QLatin1String(kRoot);
        for (const QString& keyName : path) {
            out += u'\\';
            out += keyName;
        }
        out += u"]\n";
        for (const auto& [name, value] : values) {
            if (name.isEmpty())
                out += u'@';
            else
                AppendQuoted(out, name);
            out += u'=';
            AppendQuoted(out, value);
            out += u'\n';
        }
        out += u'\n';
    }
    const QByteArray bytes = out.toUtf8();
    return device.write(bytes) == bytes.size();
}

// UTF-8 with or without a byte order mark; UTF-16LE when it starts with its mark (the form
// the Windows registry editor exports in).
QString DecodeFile(const QByteArray& data) {
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.constData() + 3, data.size() - 3);
    if (data.startsWith("\xFF\xFE")) {
        QString text;
        text.reserve(data.size() / 2);
        for (qsizetype i = 2; i + 1 < data.size(); i += 2)
            text += QChar(char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8)));
        return text;
    }
    return QString::fromUtf8(data);
}

// Reads an export line by line and keeps every well-formed value of a key below
// HKEY_LOCAL_MACHINE. Anything else (comments, other roots, deletions, binary values, broken
// lines) is passed over, one line at a time. A quoted string may run over line ends, so a
// value holding a line break comes back whole.
class RegFileParser {
public:
    RegFileParser(const QString& text, QSettings::SettingsMap& map) : t_(text), map_(map) {}

    void Run() {
        while (pos_ < t_.size()) {
            qsizetype lineEnd = t_.indexOf(u'\n', pos_);
            if (lineEnd < 0)
                lineEnd = t_.size();
            const qsizetype p = SkipBlanks(pos_);
            if (p < lineEnd) {
                const QChar c = t_[p];
                if (c == u'[') {
                    KeyLine(t_.sliced(p, lineEnd - p).trimmed());
                } else if ((c == u'"' || c == u'@') && inKey_) {
                    if (qsizetype next = ValueEntry(p); next >= 0) {
                        pos_ = next;
                        continue;
                    }
                }
            }
            pos_ = lineEnd + 1;
        }
    }

private:
    qsizetype SkipBlanks(qsizetype p) const {
        while (p < t_.size() && (t_[p] == u' ' || t_[p] == u'\t'))
            ++p;
        return p;
    }

    // "[HKEY_LOCAL_MACHINE\Software\...]" opens a key; any other root or "[-...]" closes the
    // current one, so its values are passed over.
    void KeyLine(const QString& line) {
        inKey_ = false;
        if (line.size() < 2 || !line.endsWith(u']'))
            return;
        const QString inner = line.sliced(1, line.size() - 2);
        const qsizetype cut = inner.indexOf(u'\\');
        const QString root = cut < 0 ? inner : inner.left(cut);
        if (root.compare(QLatin1String(kRoot), Qt::CaseInsensitive) != 0)
            return;
        const QString path = cut < 0 ? QString() : inner.sliced(cut + 1);
        group_ = GroupOf(path.split(u'\\', Qt::SkipEmptyParts));
        inKey_ = true;
    }

    static int HexDigit(QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        return -1;
    }

    // A quoted string starting at `p`; the position after its closing quote, or -1.
    qsizetype Quoted(qsizetype p, QString& out) const {
        for (++p; p < t_.size(); ++p) {
            const QChar c = t_[p];
            if (c == u'\\' && p + 1 < t_.size() && (t_[p + 1] == u'\\' || t_[p + 1] == u'"'))
                out += t_[++p];
            else if (c == u'"')
                return p + 1;
            else
                out += c;
        }
        return -1;
    }

    // `"name"="text"`, `@="text"` or a dword (kept as its signed decimal text); the position
    // after the entry's line end, or -1 when the entry is not well formed.
    qsizetype ValueEntry(qsizetype p) {
        QString name;
        if (t_[p] == u'@')
            ++p;
        else if (p = Quoted(p, name); p < 0)
            return -1;
        p = SkipBlanks(p);
        if (p >= t_.size() || t_[p] != u'=')
            return -1;
        p = SkipBlanks(p + 1);

        QString value;
        if (p < t_.size() && t_[p] == u'"') {
            if (p = Quoted(p, value); p < 0)
                return -1;
        } else if (QStringView(t_).sliced(p).startsWith(u"dword:", Qt::CaseInsensitive)) {
            p += 6;
            const qsizetype digits = p;
            quint32 number = 0;
            for (int digit; p < t_.size() && p - digits < 8 && (digit = HexDigit(t_[p])) >= 0; ++p)
                number = number * 16 + quint32(digit);
            if (p == digits)
                return -1;
            value = QString::number(qint32(number));
        } else {
            return -1;
        }

        p = SkipBlanks(p);
        if (p < t_.size() && t_[p] == u'\r')
            ++p;
        if (p < t_.size() && t_[p] != u'\n')
            return -1;
        map_[ValueKey(group_, name)] = value;
        return p + 1;
    }

    const QString& t_;
    QSettings::SettingsMap& map_;
    qsizetype pos_ = 0;
    bool inKey_ = false;
    QString group_;
};

bool ReadRegFile(QIODevice& device, QSettings::SettingsMap& map) {
    const QString text = DecodeFile(device.readAll());
    RegFileParser(text, map).Run();
    return true; // whatever could be read is kept
}

QStringList KeyNames(const std::string& section) {
    return QString::fromStdString(section).split(u'\\', Qt::SkipEmptyParts);
}

} // namespace

QSettings::Format RegFileFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat("reg", ReadRegFile, WriteRegFile, Qt::CaseSensitive);
    return format;
}

QString RegSettingsGroup(const std::string& section) {
    return GroupOf(KeyNames(section));
}

QString RegSettingsKey(const std::string& section, const std::string& name) {
    return ValueKey(RegSettingsGroup(section), QString::fromStdString(name));
}

SettingsRegistry::SettingsRegistry(const std::string& filePath)
    : path_(filePath),
      settings_(std::make_unique<QSettings>(QString::fromStdString(filePath), RegFileFormat())) {
    settings_->setAtomicSyncRequired(true);
}

SettingsRegistry::~SettingsRegistry() {
    settings_->sync();
}

std::optional<std::string> SettingsRegistry::Read(const std::string& section,
                                                  const std::string& name) {
    const QVariant value = settings_->value(RegSettingsKey(section, name));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdString();
}

void SettingsRegistry::Write(const std::string& section, const std::string& name,
                             const std::string& value) {
    settings_->setValue(RegSettingsKey(section, name), QString::fromStdString(value));
    Changed();
}

void SettingsRegistry::EraseKey(const std::string& section) {
    const QString group = RegSettingsGroup(section);
    if (group.isEmpty())
        return;
    settings_->remove(group);
    Changed();
}

// With an application, QSettings has posted itself an update request and writes the file once
// the event loop takes it up; without one nothing would, so the file is written now.
void SettingsRegistry::Changed() {
    if (QCoreApplication::instance())
        return;
    settings_->sync();
    QCoreApplication::removePostedEvents(settings_.get(), QEvent::UpdateRequest);
}

void SettingsRegistry::Sync() {
    settings_->sync();
}

} // namespace pageloom
