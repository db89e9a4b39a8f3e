/*
 * Saves a recorder's settings to a profile file, compares them with one, or applies one. Run
 * checks the arguments and the file before it opens the link, then goes on to Save or Apply; diff
 * is an Apply that writes nothing. Both let ProfileTransfer do its work as a job submitted to the
 * link's engine, and turn its report into messages and an exit code. Differing rows go to standard
 * output, and progress and problems to standard error.
 */
#include "ProfileCommand.h"
#include "CliTexts.h"

#include "Console.h"
#include "ExitCode.h"
#include "LinkSession.h"
#include "OutputFiles.h"
#include "ProfileFile.h"
#include "ProfileTransfer.h"
#include "Progress.h"
#include "SharedOptions.h"
#include "UncommittedGroupsFile.h"

#include <QCoreApplication>
#include <optional>

namespace ProfileCommand {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ProfileCommand)
};

const QString kDescription = QStringLiteral("description");
const QString kDryRun = QStringLiteral("dry-run");
const QString kWithBaud = QStringLiteral("with-baud");
const QString kCommitAll = QStringLiteral("commit-all");
const QString kFast = QStringLiteral("fast");

// Gives the exit code back, so that a failure is reported and returned in one statement.
int Fail(const QString& why, ExitCode code) {
    Console::Err(CliTexts::Problem(why));
    return ToInt(code);
}

// Passes the steps of a transfer on to a progress display on standard error. Save and Apply call
// finish() once the job is over and before they print any message.
class ProfileProgress : public ProfileObserver {
public:
    ProfileProgress()
        : progress_([](const QString& text) { Console::Err(text); }, Console::StderrIsTerminal(),
                    Texts::tr("配置")) {}
    void step(int done, int total, const QString& what) override {
        progress_.update(done, total, what);
    }
    void finish() { progress_.finish(); }

private:
    Progress progress_;
};

// Why a read got no set-up, and the exit code that says so.
int ReadFailed(const ProfileRead& read, const LinkSession& link) {
    // A lost line is tested first, as it has its own exit code: PortNotOpen here, against NoAnswer
    // for a device that did not reply in full.
    if (read.lineLost) {
        return Fail(link.choice().lost(), ExitCode::PortNotOpen);
    }
    return Fail(Texts::tr("设备 %1 没有完整回复，没有得到它的设置：\n  %2")
                    .arg(link.station())
                    .arg(read.failed.join(QStringLiteral("\n  "))),
                ExitCode::NoAnswer);
}

void PrintDifferences(const std::vector<RowDifference>& differences) {
    for (const RowDifference& d : differences)
        Console::Out(DifferenceLine(d) + QLatin1Char('\n'));
}

// The baud code that belongs to the rate this link runs at; Save and Apply both hand it to
// ProfileTransfer.
std::optional<int> LineBaudCode(const LinkSession& link) {
    return BaudCodeOfRate(link.choice().baudRate);
}

// Reads the device and writes the file only from a complete set-up: when the read brings no
// profile, the path is left alone.
int Save(LinkSession& link, const QString& path, const ParsedOptions& options) {
    ProfileProgress progress;
    ProfileTransfer transfer(link.engine(), link.station(), LineBaudCode(link));
    ProfileRead read;
    // The job fills a local by reference and the next lines use it, so this relies on submit
    // returning after the job has run.
    link.engine().submit([&] { read = transfer.read(&progress); });
    progress.finish();
    if (!read.profile) return ReadFailed(read, link);
    RecorderProfile profile = *read.profile;
    // The description comes from the command line, not from the device, which is why a copy of the
    // profile is changed here.
    profile.description = options.value(kDescription);
    QString why;
    if (!ProfileFile::Save(path, profile, &why)) {
        return Fail(Texts::tr("配置文件“%1”没有写出：%2").arg(path, why), ExitCode::Failure);
    }
    Console::Err(
        CliTexts::Problem(Texts::tr("设备 %1 的设置已保存到“%2”。").arg(link.station()).arg(path)));
    return ToInt(ExitCode::Success);
}

// Serves both apply and diff. The order of the checks after the job decides the exit code when
// several things went wrong at once.
int Apply(LinkSession& link, const QString& path, const RecorderProfile& wanted,
          ApplyOptions options, const QString& programFolder) {
    ProfileProgress progress;
    ProfileTransfer transfer(link.engine(), link.station(), LineBaudCode(link));
    UncommittedGroupsFile log(programFolder, link.choice().device, link.station());
    // The report of unconfirmed groups is kept for this device and station. The log is a local, so
    // options must not be used after this function returns.
    options.log = &log;
    ApplyReport report;
    link.engine().submit([&] { report = transfer.apply(wanted, options, &progress); });
    progress.finish();
    if (!report.before.profile) return ReadFailed(report.before, link);
    // Printed before the checks below, so that what was done is still told when the line was lost
    // midway.
    for (const QString& line : ApplySummary(report))
        Console::Err(CliTexts::Problem(line));
    if (!report.dryRun && !report.uncommitted().empty()) {
        Console::Err(CliTexts::Problem(
            Texts::tr("再次运行“recorder-cli profile apply %1”（同一端口、"
                      "同一站号）会重新发送这些组的更新命令；在另一台电脑上或经另一个"
                      "端口时加 --commit-all，提交所有组。")
                .arg(path)));
    }
    // Comes before the lost line and the comparison, so a refusal by the log gives Failure even if
    // the rows agree.
    if (!report.logRefused.isEmpty()) return ToInt(ExitCode::Failure);
    if (report.lineLost) {
        return Fail(link.choice().lost(), ExitCode::PortNotOpen);
    }
    if (report.dryRun) {
        PrintDifferences(report.planned);
        // Waiting groups count as a difference too: with no planned row and one waiting group
        // nothing is listed, yet the exit code is DifferencesRemain.
        return ToInt(report.planned.empty() && report.waiting.empty()
                         ? ExitCode::Success
                         : ExitCode::DifferencesRemain);
    }
    // With nothing to write and nothing to commit, the first read has already shown agreement, and
    // report.after is not consulted.
    if (report.planned.empty() && report.commits.empty()) return ToInt(ExitCode::Success);
    if (!report.after.profile) return ReadFailed(report.after, link);
    // These are the rows that still differ after the read-back, not the ones that were planned.
    PrintDifferences(report.remaining);
    return ToInt(report.verified() ? ExitCode::Success : ExitCode::DifferencesRemain);
}

}  // namespace

CommandSpec Spec() {
    CommandSpec spec;
    spec.name = QStringLiteral("profile");
    spec.operand = QStringLiteral("save|apply|diff FILE");
    spec.operandCount = 2;
    // Counted from 0, so this is FILE, after the action word.
    spec.fileOperand = 1;
    spec.summary = Texts::tr(
        "save：读出记录仪的全部设置（101 个通道参数、轮循设备总数、记录时间间隔，波特率代码\n"
        "作为说明）并整体写入配置文件 FILE；有一行的值是 apply 不接受的（如从未写过的存储单元\n"
        "65535 作为记录时间间隔）时不写出文件，并指出是哪一行、设备中的值。\n"
        "diff：读出记录仪的设置，与 FILE 比较，不写入。\n"
        "apply：先比较，只写入不同的行，每组写完后发送该组的更新命令，然后读回并核对；\n"
        "有一行没有得到确认的组不发送更新命令。更新命令没有得到确认的组记在程序文件夹的\n"
        "uncommitted-groups.json 中，下次 apply 时即使各行已一致也再次发送它的更新命令\n"
        "（diff 也会指出它们）。配置文件有错（版本不认识、值超出范围、同一键写了两次）时\n"
        "什么都不发送，并指出是哪一行。\n"
        "不同的行写到标准输出，一行一条，以制表符分隔：行（如文件中的 group 1 row 3、\n"
        "recordInterval）、寄存器、设备的值、配置的值、名称\n"
        "（apply 之后是读回后仍不同的行）。退出码：0 一致（或已写入、提交并核对一致），\n"
        "5 仍有不同或有组没有确认提交。");
    spec.options = SharedOptions::Link();
    spec.options
        << OptionSpec{kFast, QString(), Texts::tr("回复完整即结束每次请求（固定等待变为时限）")}
        << OptionSpec{kDryRun, QString(), Texts::tr("apply：只列出会写入的行，不发送任何写入")}
        << OptionSpec{kWithBaud, QString(),
                      Texts::tr("apply：全部写入、提交并核对一致之后，最后修改记录仪的波特率"
                                "（之后要改串口设置）")}
        << OptionSpec{kCommitAll, QString(),
                      Texts::tr("apply：发送所有组的更新命令，包括没有改动的组")}
        << OptionSpec{kDescription, QStringLiteral("TEXT"), Texts::tr("save：写入配置文件的说明")};
    spec.notes = SharedOptions::LinkNotes();
    spec.exitCodes = LinkExits();
    spec.exitCodes << ExitCodeLine{ExitCode::DifferencesRemain,
                                   Texts::tr("记录仪的设置与配置文件仍有不同")};
    return spec;
}

int Run(const ParsedOptions& options, const QString& programFolder) {
    if (options.operands.size() != 2) {
        return Fail(Texts::tr("profile 需要 save、apply 或 diff，以及配置文件名。"),
                    ExitCode::BadUsage);
    }
    const QString& action = options.operands[0];
    const QString& path = options.operands[1];
    const bool save = action == QLatin1String("save");
    if (!save && action != QLatin1String("apply") && action != QLatin1String("diff")) {
        return Fail(Texts::tr("profile 没有“%1”：可用 save、apply、diff。").arg(action),
                    ExitCode::BadUsage);
    }
    const bool apply = action == QLatin1String("apply");
    // Refused rather than ignored, so that a flag without effect is noticed. --fast is not in the
    // list because it holds for all three actions.
    for (const QString& flag : {kDryRun, kWithBaud, kCommitAll}) {
        if (options.has(flag) && !apply) {
            return Fail(Texts::tr("--%1 只用于 profile apply。").arg(flag), ExitCode::BadUsage);
        }
    }
    if (options.has(kDescription) && !save) {
        return Fail(Texts::tr("--description 只用于 profile save。"), ExitCode::BadUsage);
    }
    if (save) {
        // A set-up must not be read only to find that it cannot be kept.
        if (const auto why = OutputFiles::CannotWrite(path)) {
            return Fail(Texts::tr("配置文件“%1”不能写出，没有读取设备：%2").arg(path, *why),
                        ExitCode::Failure);
        }
    }
    // Stays empty for save, which returns before *wanted is read at the end.
    std::optional<RecorderProfile> wanted;
    if (!save) {
        // A refused file sends nothing: not even the port is opened.
        auto loaded = ProfileFile::Load(path);
        // Every problem that Load lists is shown at once, one a line.
        if (const auto* problems = std::get_if<QStringList>(&loaded)) {
            return Fail(Texts::tr("配置文件“%1”不能使用，什么都没有发送：\n  %2")
                            .arg(path, problems->join(QStringLiteral("\n  "))),
                        ExitCode::Failure);
        }
        wanted = std::get<RecorderProfile>(loaded);
    }
    auto opened = OpenLinkFor(options, programFolder);
    // OpenLinkFor has already written the reason, so the code is passed on without another
    // message.
    if (const ExitCode* failed = std::get_if<ExitCode>(&opened)) return ToInt(*failed);
    // The session belongs to the variant in opened, which must outlive this reference.
    LinkSession& link = *std::get<std::unique_ptr<LinkSession>>(opened);
    // Set before Save or Apply submits its job, so that it holds for every request they make.
    link.engine().setEndOnWholeReply(options.has(kFast));
    if (save) return Save(link, path, options);
    ApplyOptions applying;
    // For diff, apply is false and dryRun becomes true whatever the options; for apply, --dry-run
    // decides.
    applying.dryRun = !apply || options.has(kDryRun);
    applying.withBaud = options.has(kWithBaud);
    applying.commitAll = options.has(kCommitAll);
    return Apply(link, path, *wanted, applying, programFolder);
}

}  // namespace ProfileCommand
