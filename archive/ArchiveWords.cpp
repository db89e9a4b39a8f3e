// Every reason of the archive room in words, in one place, for the window, the command line
// and the collector's log alike. One arg() of every field where a name or a path comes before
// a number: a name may hold a "%2" of its own.
#include "ArchiveProblem.h"
#include "ImportNumbers.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Gives the free functions here a tr() with the context "ArchiveWords". Translations are looked up
// under that name, so changing it loses them.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ArchiveWords)
};

// Adds the detail in brackets, or leaves the text alone when there is none, so that no empty
// brackets appear. Both go into one arg() call because the text already holds a path: a "%2" in
// that path would otherwise be replaced by the detail.
QString WithDetail(const QString& text, const QString& detail) {
    return detail.isEmpty() ? text : Texts::tr("%1（%2）").arg(text, detail);
}

// Words only the part about the password file; Describe puts the server in front of it for
// Kind::PasswordFile.
QString PasswordWords(const ArchiveProblem& problem) {
    const QString& file = problem.name;
    switch (problem.password) {
        case PasswordFault::Missing:
            return Texts::tr("密码文件“%1”不存在或不是普通文件").arg(file);
        case PasswordFault::OpenToOthers:
            // The path fills both places of %1, the second inside the command the user can copy.
            // The mode is written in octal with at least four digits, as chmod takes it: the value
            // 416 appears as "0640".
            return Texts::tr(
                       "密码文件“%1”的权限是 %2：同组或其他用户也能读写，拒绝使用；"
                       "请执行 chmod 600 \"%1\"")
                .arg(file, QStringLiteral("%1").arg(problem.mode, 4, 8, QLatin1Char('0')));
        case PasswordFault::NotOwn:
            return Texts::tr("密码文件“%1”不属于当前用户，拒绝使用").arg(file);
        case PasswordFault::Unreadable:
            return Texts::tr("密码文件“%1”不能读取：%2").arg(file, problem.detail);
        case PasswordFault::EmptyLine:
            return Texts::tr("密码文件“%1”的第一行是空的").arg(file);
        // Leaves the switch for the general sentence below. There is no default label, so a
        // compiler can warn when a new PasswordFault has no case here.
        case PasswordFault::None:
            break;
    }
    return Texts::tr("密码文件“%1”不能使用").arg(file);
}

}  // namespace

// Words one fault without naming the settings file; the Settings case of the other overload names
// it once above the whole list.
QString Describe(const SettingsFault& fault) {
    using What = SettingsFault::What;
    switch (fault.what) {
        case What::NotJson:
            if (fault.line == 0) return Texts::tr("不能读取：%1").arg(fault.detail);
            return Texts::tr("第 %1 行（第 %2 个字节）：不是正确的 JSON：%3")
                .arg(fault.line)
                .arg(fault.offset)
                .arg(fault.detail);
        case What::NotObject:
            // An empty key means that the whole file is not an object; otherwise the key names the
            // value inside it that should be one.
            return fault.key.isEmpty() ? Texts::tr("文件应为一个 JSON 对象 {…}")
                                       : Texts::tr("%1：应为对象 {…}").arg(fault.key);
        case What::UnknownKey:
            return Texts::tr("没有这个键“%1”（可用：%2）").arg(fault.key, fault.known);
        case What::NotText:
            return Texts::tr("%1：应为带引号的文字，不能为空").arg(fault.key);
        case What::NotWhole:
            return Texts::tr("%1：应为 %2 到 %3 的整数")
                .arg(fault.key)
                .arg(fault.min)
                .arg(fault.max);
        case What::Missing:
            return Texts::tr("缺少 %1").arg(fault.key);
        case What::BothEngines:
            return Texts::tr("sqlite 和 postgresql 只能选一个");
        case What::TooLarge:
            return Texts::tr("文件太大（超过 1 MB）");
        case What::Repeated:
            return Texts::tr("键“%1”出现了两次").arg(fault.key);
    }
    return {};
}

// Gives one message for a problem, empty for Kind::None. The fields `found`, `known` and `name`
// change their meaning with the kind: `found` is a schema version for NewerSchema, the seconds
// waited for Busy and a record number for RecordDiffers. Code that fills in a problem must match
// the case that words it.
QString Describe(const ArchiveProblem& problem) {
    using Kind = ArchiveProblem::Kind;
    const QString& where = problem.where;
    switch (problem.kind) {
        case Kind::None:
            return {};
        case Kind::NoDriver:
            // The package follows from the driver's name: QPSQL gives the PostgreSQL one, and any
            // other name gives the SQLite one.
            return Texts::tr("无法打开记录档案 %1：没有安装 Qt 的数据库驱动 %2（Debian 软件包 %3）")
                .arg(where, problem.name,
                     problem.name == QLatin1String("QPSQL") ? QStringLiteral("libqt6sql6-psql")
                                                            : QStringLiteral("libqt6sql6-sqlite"));
        case Kind::CannotOpen:
            return WithDetail(Texts::tr("无法打开或创建记录档案文件 %1").arg(where),
                              problem.detail);
        case Kind::NotADatabase:
            return Texts::tr(
                       "%1 不是记录档案：它不是 SQLite 数据库，或者文件头已损坏。"
                       "文件未被改动；请检查设置或换一个文件名")
                .arg(where);
        case Kind::Damaged:
            return WithDetail(Texts::tr("记录档案 %1 已损坏，未写入任何记录").arg(where),
                              problem.detail);
        case Kind::ForeignDatabase:
            // Here the detail is the list of tables found, a part of the sentence and not an
            // addition in brackets.
            return Texts::tr("%1 是别的程序的数据库（表：%2），不是记录档案；未改动它")
                .arg(where, problem.detail);
        case Kind::NewerSchema:
            return Texts::tr(
                       "记录档案 %1 是较新版本的程序写的（格式第 %2 版，本程序只认识到第 %3 版）；"
                       "请升级程序，档案未被改动")
                .arg(where, QString::number(problem.found), QString::number(problem.known));
        case Kind::BrokenSchema:
            return Texts::tr("记录档案 %1 的版本信息读不出来，档案可能已损坏；未改动它").arg(where);
        case Kind::ServerUnreachable:
            return WithDetail(Texts::tr("连不上记录档案的数据库服务器 %1").arg(where),
                              problem.detail);
        case Kind::LoginRefused:
            return WithDetail(
                Texts::tr("数据库服务器 %1 拒绝了用户 %2 的登录（密码、用户或数据库名不对）")
                    .arg(where, problem.name),
                problem.detail);
        case Kind::ConnectionLost:
            return WithDetail(
                Texts::tr("与记录档案的数据库服务器 %1 的连接断了；正在写的记录未写入").arg(where),
                problem.detail);
        case Kind::DiskFull:
            return Texts::tr("记录档案 %1 所在的磁盘已满；正在写的记录未写入，已存档的记录都还在")
                .arg(where);
        case Kind::ReadOnly:
            return WithDetail(Texts::tr("记录档案 %1 只能读，不能写入").arg(where), problem.detail);
        case Kind::Busy:
            return Texts::tr("记录档案 %1 被另一个程序占用，等了 %2 秒仍未空出；未写入")
                .arg(where, QString::number(problem.found));
        case Kind::PasswordFile:
            return Texts::tr("无法登录记录档案的数据库服务器 %1：%2")
                .arg(where, PasswordWords(problem));
        // Puts each fault on a line of its own, in the order found, so the user can correct them
        // all in one go.
        case Kind::Settings: {
            QStringList lines;
            for (const SettingsFault& fault : problem.settings)
                lines << Describe(fault);
            return Texts::tr("记录档案的设置文件“%1”有错：\n%2").arg(where, lines.join('\n'));
        }
        case Kind::UnknownRecorder:
            return Texts::tr("记录档案 %1 中没有名为“%2”的记录仪").arg(where, problem.name);
        case Kind::NoName:
            return Texts::tr("记录仪没有名字：请先给它起一个名字，档案按名字存放它的记录");
        case Kind::RecordMissing:
            // The numbers go in before the path, so separate arg() calls do no harm: nothing is
            // replaced after `where` is in. With known 5 and found 7 it says that record 5 was due
            // and 7 came.
            return Texts::tr(
                       "应先存第 %1 条记录，却来了第 %2 条；从第 %2 条起未存入档案 %3，"
                       "下次读取新记录时会重新读取")
                .arg(problem.known)
                .arg(problem.found)
                .arg(where);
        case Kind::RecordDiffers:
            // The recorder's name precedes the numbers, so all four fields go into one arg() call,
            // which takes only texts; hence QString::number. Here `known` is the series and
            // `found` the record number.
            return Texts::tr(
                       "记录仪“%1”的第 %2 条记录与档案 %3 中第 %4 轮的不同；"
                       "从这一条起未存入档案")
                .arg(problem.name, QString::number(problem.found), where,
                     QString::number(problem.known));
        case Kind::Stopped:
            return Texts::tr("已停止；档案 %1 未写入任何记录").arg(where);
        case Kind::Failed:
            return WithDetail(Texts::tr("记录档案 %1 出错").arg(where), problem.detail);
    }
    return {};
}

// Words why a line of an import, or the records from it on, was left out. For NumbersUnknown the
// message is put together from the cause, the explanation of "@" numbers, and the place and count
// of the records concerned.
QString Describe(const ImportLineFault& fault) {
    using What = ImportLineFault::What;
    using Parting = ImportLineFault::Parting;
    const QString line = Texts::tr("第 %1 行").arg(fault.line);
    // What a number after "@" is, for the user who reads why records were left out.
    const QString pieces = Texts::tr(
        "“@”后的数是导出时记录文本中的段号，只有前面每一段都是一条完整的记录时，"
        "它才是记录仪中的记录号");
    switch (fault.what) {
        case What::Damaged:
            // The damage has its own wording, which is returned as it is, without the line prefix
            // made above.
            return Describe(fault.damage);
        case What::ArchiveDiffers:
            return Texts::tr("%1：档案第 %2 轮的第 %3 条记录与此不同，未导入")
                .arg(line)
                .arg(fault.series)
                .arg(fault.number);
        case What::NumbersUnknown: {
            QString why;
            switch (fault.parting) {
                case Parting::PiecesWithoutLine:
                    why =
                        Texts::tr("%1的记录号 %2 之前有 %3 段没有行（不是记录的段，或被删去的行）")
                            .arg(line)
                            .arg(fault.number)
                            .arg(fault.missing);
                    break;
                // The count of values comes from the damage, which must therefore be filled in for
                // this parting too.
                case Parting::CutPiece:
                    why = Texts::tr("%1只有 %2 个数值，是一条记录被截下的一段")
                              .arg(line)
                              .arg(fault.damage.count);
                    break;
                case Parting::NumberBack:
                // None shares the wording for a number that does not rise, so `why` is set for
                // every parting.
                case Parting::None:
                    why =
                        Texts::tr("%1的记录号 %2 不大于前面行的记录号").arg(line).arg(fault.number);
                    break;
            }
            // A cut piece is not a whole record itself, so the records left out begin after it. In
            // the other cases they begin with this line.
            const QString from =
                fault.parting == Parting::CutPiece ? Texts::tr("此后") : Texts::tr("从这一行起");
            return Texts::tr("%1；%2。%3的 %4 条记录在记录仪中是第几条，文件说不清，没有导入")
                .arg(why, pieces, from)
                .arg(fault.records);
        }
    }
    return {};
}
