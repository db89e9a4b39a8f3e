/*
 * Turns an errno value, a system text or a failed file into a reason in the program's words. An
 * errno is looked up by number first; whatever that does not settle is compared as text, whole and
 * then by its tail, with Qt's fixed texts and the strerror() text of each listed errno. A text
 * that matches nothing is quoted in the answer, not dropped. The tables hold source texts only,
 * which go through Say() when a match is found.
 */
#include "FileErrors.h"

#include "Words.h"

#include <QCoreApplication>
#include <QFileDevice>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace FileErrors {

namespace {

struct Known {
    int number;
    const char* words;
};

// The reasons a user meets with files and devices; the rest keep the system's words.
const std::vector<Known>& Reasons() {
    // Built on the first call and kept. The #ifdef entries exist only where the platform defines
    // the number. QT_TRANSLATE_NOOP marks a text for the translation tools and leaves it as it is,
    // so Said() must still be applied to it.
    static const std::vector<Known> reasons{
        {ENOENT, QT_TRANSLATE_NOOP("FileErrors", "没有这个文件或文件夹")},
        {EACCES, QT_TRANSLATE_NOOP("FileErrors", "没有权限")},
        {EPERM, QT_TRANSLATE_NOOP("FileErrors", "不允许这样操作")},
        {ENOSPC, QT_TRANSLATE_NOOP("FileErrors", "磁盘已满")},
#ifdef EDQUOT
        {EDQUOT, QT_TRANSLATE_NOOP("FileErrors", "超出了磁盘配额")},
#endif
        {EISDIR, QT_TRANSLATE_NOOP("FileErrors", "这是一个文件夹，不是文件")},
        {ENOTDIR, QT_TRANSLATE_NOOP("FileErrors", "路径中有一段不是文件夹")},
        {EROFS, QT_TRANSLATE_NOOP("FileErrors", "文件系统是只读的")},
        {EEXIST, QT_TRANSLATE_NOOP("FileErrors", "文件已经存在")},
        {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileErrors", "文件名太长")},
        {EMFILE, QT_TRANSLATE_NOOP("FileErrors", "本程序打开的文件太多")},
        {ENFILE, QT_TRANSLATE_NOOP("FileErrors", "系统打开的文件太多")},
        {EIO, QT_TRANSLATE_NOOP("FileErrors", "读写设备时出错（输入/输出错误）")},
        {EBUSY, QT_TRANSLATE_NOOP("FileErrors", "文件或设备正被占用")},
#ifdef ETXTBSY
        {ETXTBSY, QT_TRANSLATE_NOOP("FileErrors", "文件正被执行，不能写入")},
#endif
#ifdef ELOOP
        {ELOOP, QT_TRANSLATE_NOOP("FileErrors", "符号链接太多（可能是循环链接）")},
#endif
        {EFBIG, QT_TRANSLATE_NOOP("FileErrors", "文件太大")},
        {ENXIO, QT_TRANSLATE_NOOP("FileErrors", "没有这个设备或地址")},
        {ENODEV, QT_TRANSLATE_NOOP("FileErrors", "没有这个设备")},
        {ENOTTY, QT_TRANSLATE_NOOP("FileErrors", "不是串口一类的设备")},
        {EXDEV, QT_TRANSLATE_NOOP("FileErrors", "不能跨文件系统移动")},
        {ENOTEMPTY, QT_TRANSLATE_NOOP("FileErrors", "文件夹不是空的")},
        {EINVAL, QT_TRANSLATE_NOOP("FileErrors", "参数无效（例如文件名中有不允许的字符）")},
        {EAGAIN, QT_TRANSLATE_NOOP("FileErrors", "资源暂时不可用")},
        {ENOMEM, QT_TRANSLATE_NOOP("FileErrors", "内存不足")},
        {EINTR, QT_TRANSLATE_NOOP("FileErrors", "操作被中断")},
#ifdef ESTALE
        {ESTALE, QT_TRANSLATE_NOOP("FileErrors", "网络文件系统上的文件已失效")},
#endif
    };
    return reasons;
}

// Texts of Qt's own for the cases above, where it does not take the system's words.
struct QtText {
    const char* text;
    const char* words;
};

// Compared whole, with case and full stop, so an entry must repeat Qt's English text exactly.
const QtText kQtTexts[] = {
    {"Permission denied", QT_TRANSLATE_NOOP("FileErrors", "没有权限")},
    {"Too many open files", QT_TRANSLATE_NOOP("FileErrors", "本程序打开的文件太多")},
    {"No such file or directory", QT_TRANSLATE_NOOP("FileErrors", "没有这个文件或文件夹")},
    {"No space left on device", QT_TRANSLATE_NOOP("FileErrors", "磁盘已满")},
    {"file to open is a directory", QT_TRANSLATE_NOOP("FileErrors", "这是一个文件夹，不是文件")},
    {"Destination file exists", QT_TRANSLATE_NOOP("FileErrors", "目标文件已经存在")},
    {"Destination file is the same file.", QT_TRANSLATE_NOOP("FileErrors", "目标就是这个文件本身")},
    {"Cannot remove source file", QT_TRANSLATE_NOOP("FileErrors", "无法删除原来的文件")},
    {"No file name specified", QT_TRANSLATE_NOOP("FileErrors", "没有给出文件名")},
    {"Writing canceled by application", QT_TRANSLATE_NOOP("FileErrors", "写入被取消")},
    {"Unknown error", QT_TRANSLATE_NOOP("FileErrors", "原因不明")},
};

QString Said(const char* source, Words words = Words::User) {
    return Say("FileErrors", source, words);
}

// Gives nothing for an unknown text, so that each caller can choose its own fallback.
std::optional<QString> KnownReason(const QString& text, Words words) {
    for (const QtText& known : kQtTexts)
        if (text == QLatin1String(known.text)) return Said(known.words, words);
    for (const Known& known : Reasons()) {
        // The text of strerror() is fetched anew for each comparison, so it follows the locale in
        // force, as a system text made in that same locale does.
        if (text == QString::fromLocal8Bit(std::strerror(known.number)))
            return Said(known.words, words);
    }
    return std::nullopt;
}

// A known text, or one of Qt's "Cannot open %1 for input", "Failure to write block: %1" and
// the like that ends in one: the message around it already says which step failed.
std::optional<QString> Matched(const QString& text, Words words = Words::User) {
    // The whole text goes first, so one that is known as it stands is not cut at a colon.
    if (const std::optional<QString> known = KnownReason(text, words)) return known;
    // The last ": " counts, as the system's reason stands at the end: in "Failure to write block:
    // No space left on device" it is at 22, and the text from 24 on is looked up.
    const qsizetype colon = text.lastIndexOf(QLatin1String(": "));
    if (colon > 0) return KnownReason(text.mid(colon + 2), words);
    return std::nullopt;
}

}  // namespace

QString Reason(int errorNumber) {
    // Zero stands for no error, so strerror() has no failure to describe.
    if (errorNumber == 0) return QCoreApplication::translate("FileErrors", "原因不明");
    for (const Known& known : Reasons())
        if (known.number == errorNumber) return Said(known.words);
    // A number without an entry goes on as text: EPIPE, worded "Broken pipe" by the system,
    // matches nothing and comes out as 系统报告“Broken pipe”.
    return Reason(QString::fromLocal8Bit(std::strerror(errorNumber)));
}

QString Reason(const QString& systemText, Words words) {
    const QString text = systemText.trimmed();
    // Without this an empty text would end as a report with nothing between its quotation marks.
    if (text.isEmpty()) return Said(QT_TRANSLATE_NOOP("FileErrors", "原因不明"), words);
    if (const std::optional<QString> known = Matched(text, words)) return *known;
    return Said(QT_TRANSLATE_NOOP("FileErrors", "系统报告“%1”"), words).arg(text);
}

// Reads the error state the file still holds, so call it before another operation on the file
// replaces that state.
QString Reason(const QFileDevice& file) {
    const QString text = file.errorString().trimmed();
    if (const std::optional<QString> known = Matched(text)) return *known;
    QString kind;
    switch (file.error()) {
        case QFileDevice::ReadError:
            kind = QCoreApplication::translate("FileErrors", "读取时出错");
            break;
        case QFileDevice::WriteError:
            kind = QCoreApplication::translate("FileErrors", "写入时出错");
            break;
        case QFileDevice::ResourceError:
            kind = QCoreApplication::translate("FileErrors", "系统资源不足（例如磁盘已满）");
            break;
        case QFileDevice::PermissionsError:
            kind = QCoreApplication::translate("FileErrors", "无法设定权限");
            break;
        case QFileDevice::RenameError:
            kind = QCoreApplication::translate("FileErrors", "无法改名");
            break;
        case QFileDevice::RemoveError:
            kind = QCoreApplication::translate("FileErrors", "无法删除");
            break;
        case QFileDevice::AbortError:
            kind = QCoreApplication::translate("FileErrors", "操作被中止");
            break;
        // OpenError comes here, along with the other kinds that have no case of their own.
        default:
            kind = QCoreApplication::translate("FileErrors", "无法打开");
            break;
    }
    if (text.isEmpty()) return kind;
    // Both values go into one arg() call, so a "%2" inside the first is not taken for a
    // placeholder.
    return QCoreApplication::translate("FileErrors", "%1（系统报告“%2”）").arg(kind, text);
}

}  // namespace FileErrors
