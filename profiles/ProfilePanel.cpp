/*
 * Turns clicks on the three profile buttons into engine commands that read a recorder, save or
 * load a file and, for an apply, write what differs. A click checks the station first, then
 * submits a lambda that asks for the file before any request goes out. transfer_ exists from the
 * start of a read until the command is done with it: stop() acts on it, running() reports it, and
 * an apply goes on with the one its read was made with. The progress box of a read or apply is
 * destroyed before the message about its outcome appears.
 */
#include "ProfilePanel.h"

#include "Clock.h"
#include "CommandRefusal.h"
#include "FileChooser.h"
#include "Messages.h"
#include "ProfileFile.h"
#include "ProfileGroup.h"
#include "ProfileTexts.h"
#include "ProfileTransfer.h"
#include "ProfileView.h"
#include "RecordProgress.h"
#include "SerialPort.h"
#include "TransactionEngine.h"
#include "UncommittedGroupsFile.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

namespace {

QString Filter() {
    return ProfileTexts::tr("配置文件 (*.json)");
}

/// The progress box over the window: the step, a bar and the time left; its button and Esc
/// stop the transfer. Held by a guard, since the window that owns it may close during a wait.
class ProgressBox : public ProfileObserver {
public:
    // The range 0 to 1 only holds until the first step brings the real total. The clock starts
    // here, and step estimates the time left from what has passed since.
    ProgressBox(QWidget* window, const QString& title, ProfileTransfer& transfer,
                const Clock& clock)
        : dialog_(new QProgressDialog(QString(), ProfileTexts::tr("停止"), 0, 1, window)),
          clock_(clock),
          startedMs_(clock.nowMs()) {
        dialog_->setObjectName(QStringLiteral("frmProfileProgress"));
        dialog_->setWindowTitle(title);
        // By default QProgressDialog waits some seconds and shows only if it expects the work to
        // last.
        dialog_->setMinimumDuration(0);
        // With auto-close and auto-reset on, the dialog would reset and hide itself on reaching
        // the maximum; here it stays until the destructor.
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // Not modal: the window stays live during the waits, and Esc on the pages stops too.
        dialog_->setWindowModality(Qt::NonModal);
        // The lambda holds a reference, so the transfer must outlive this box. With dialog_ as the
        // context, the connection ends when the dialog does.
        QObject::connect(dialog_, &QProgressDialog::canceled, dialog_,
                         [&transfer] { transfer.stop(); });
        dialog_->show();
    }
    // The guard is null if the parent window has already destroyed the dialog, and deleting null
    // does nothing.
    ~ProgressBox() override { delete dialog_.data(); }
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    // Once the dialog is gone the steps are ignored, while the transfer itself goes on.
    void step(int done, int total, const QString& what) override {
        if (!dialog_) return;
        const qint64 left =
            RecordProgress::EstimatedMsLeft(done, total, clock_.nowMs() - startedMs_);
        // The maximum goes first: the bar starts with a maximum of 1 and ignores a value outside
        // its range.
        dialog_->setMaximum(total);
        dialog_->setValue(done);
        // An empty step text is how a read reports that it has finished.
        dialog_->setLabelText(ProfileTexts::tr("%1\n剩余 %2，按 Esc 停止。")
                                  .arg(what.isEmpty() ? ProfileTexts::tr("完成") : what,
                                       RecordProgress::TimeLeftText(left)));
    }

private:
    QPointer<QProgressDialog> dialog_;
    const Clock& clock_;
    qint64 startedMs_;
};

QString Lines(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

ProfilePanel::ProfilePanel(ProfilePanelParts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)) {}

ProfilePanel::~ProfilePanel() = default;

void ProfilePanel::connectGroup(ProfileGroup* group) {
    commitAll_ = group->chkCommitAllGroups();
    connect(group->cmdSaveProfile(), &QPushButton::clicked, this,
            [this] { cmdSaveProfile_Click(); });
    connect(group->cmdApplyProfile(), &QPushButton::clicked, this,
            [this] { cmdApplyProfile_Click(); });
    connect(group->cmdCompareProfile(), &QPushButton::clicked, this,
            [this] { cmdCompareProfile_Click(); });
}

void ProfilePanel::tell(const QString& title, const QString& text, bool problem) {
    parts_.messages.show(
        Message{text, title, problem ? Message::Icon::Exclamation : Message::Icon::Information});
}

// Takes the button's untranslated caption, so that a refusal names the command in the current
// language. An empty result means the refusal was already shown, and callers just leave.
std::optional<std::uint8_t> ProfilePanel::station(const char* button) {
    QStringList problems;
    std::uint8_t station = 0;
    if (!ReadStation(parts_.txtStationID(), problems, station)) {
        RefuseCommand(parts_.messages, problems, ProfileTexts::tr(button));
        return std::nullopt;
    }
    return station;
}

// The transfer never clears its flag, so a stop between an apply's read and its writes still holds
// the writes back.
void ProfilePanel::stop() {
    if (transfer_) transfer_->stop();
}

// On success transfer_ stays in place for an apply to go on with, so the caller has to reset it.
// On failure it is reset here, before the message, and running() is false while that message is
// up.
std::optional<ProfileRead> ProfilePanel::readWithProgress(std::uint8_t station,
                                                          const QString& title) {
    transfer_ = std::make_unique<ProfileTransfer>(parts_.engine, station,
                                                  BaudCodeOfRate(parts_.engine.port().baudRate()));
    ProfileRead read;
    {
        ProgressBox progress(parts_.window, title, *transfer_, parts_.engine.clock());
        read = transfer_->read(&progress);
    }
    if (read.profile) return read;
    transfer_.reset();
    // The order matters: a read that could not be sent also fills failed, so lineLost has to be
    // asked before the general case.
    if (read.stopped) {
        tell(title, ProfileTexts::tr("已停止：没有读完设备 %1 的设置。").arg(station), false);
    } else if (read.lineLost) {
        tell(title, ProfileTexts::tr("端口未打开：没有读取设备 %1。").arg(station), true);
    } else {
        tell(title,
             ProfileTexts::tr("设备 %1 没有完整回复，没有得到它的设置：\n%2")
                 .arg(station)
                 .arg(Lines(read.failed)),
             true);
    }
    return std::nullopt;
}

void ProfilePanel::cmdSaveProfile_Click() {
    const auto address = station(QT_TRANSLATE_NOOP("Profiles", "保存配置…"));
    if (!address) return;
    // The station is captured by value as it was at the click, since the command may have to wait
    // its turn.
    parts_.engine.submit([this, station = *address] {
        const QString title = ProfileTexts::tr("保存配置");
        // Station 3 at five past two in the afternoon gives a name that starts with 设备3- and ends
        // in -1405.json.
        const QString offered =
            // A file name, as the program writes it in every language.
            QStringLiteral("设备%1-%2.json")
                .arg(station)
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
        // The name is asked for before the read, so cancelling costs no request.
        const auto path = parts_.files.askSaveName(
            parts_.window, FileQuestion{title, parts_.programFolder, offered, Filter(),
                                        QStringLiteral("dlgSaveProfile")});
        if (!path) return;
        const auto read = readWithProgress(station, title);
        // Needed after a successful read too, which leaves transfer_ set; nothing more is sent for
        // a save.
        transfer_.reset();
        if (!read) return;
        QString why;
        if (!ProfileFile::Save(*path, *read->profile, &why)) {
            tell(title, ProfileTexts::tr("配置文件“%1”没有写出：%2").arg(*path, why), true);
            return;
        }
        tell(title,
             ProfileTexts::tr("设备 %1 的设置已保存到“%2”。")
                 .arg(station)
                 .arg(QDir::toNativeSeparators(*path)),
             false);
    });
}

std::optional<std::pair<QString, RecorderProfile>> ProfilePanel::chooseProfile(
    const QString& title) {
    const auto path = parts_.files.askOpenName(
        parts_.window, FileQuestion{title, parts_.programFolder, QString(), Filter(),
                                    QStringLiteral("dlgOpenProfile")});
    if (!path) return std::nullopt;
    // Load gives either the profile or a list of problems, and problems end the command before
    // anything is sent.
    auto loaded = ProfileFile::Load(*path);
    if (const auto* problems = std::get_if<QStringList>(&loaded)) {
        tell(title,
             ProfileTexts::tr("配置文件“%1”不能使用，没有发送任何请求：\n%2")
                 .arg(QDir::toNativeSeparators(*path), Lines(*problems)),
             true);
        return std::nullopt;
    }
    return std::pair{*path, std::get<RecorderProfile>(loaded)};
}

void ProfilePanel::cmdApplyProfile_Click() {
    compareOrApply(true);
}

void ProfilePanel::cmdCompareProfile_Click() {
    compareOrApply(false);
}

// The common course of both commands: station, file, read, differences. A compare ends by showing
// what it found; an apply goes on to the question and the writes.
void ProfilePanel::compareOrApply(bool apply) {
    const auto address = station(apply ? QT_TRANSLATE_NOOP("Profiles", "应用配置…")
                                       : QT_TRANSLATE_NOOP("Profiles", "比较配置…"));
    if (!address) return;
    // The box as it stood at the click, as the other boxes of a command are.
    const bool commitAll = apply && commitAll_ && commitAll_->isChecked();
    parts_.engine.submit([this, apply, commitAll, station = *address] {
        const QString title = apply ? ProfileTexts::tr("应用配置") : ProfileTexts::tr("比较配置");
        const auto chosen = chooseProfile(title);
        if (!chosen) return;
        const auto& [path, wanted] = *chosen;
        const auto read = readWithProgress(station, title);
        if (!read) return;
        // The log is built from the folder, the port's name and the station, so an apply through
        // another port does not find these waiting parts. It has to live until applyOver returns,
        // which works through a pointer to it.
        UncommittedGroupsFile log(parts_.programFolder, parts_.engine.port().deviceName(), station);
        const CommitLog::Pending pending = log.pending();
        // The members are filled by position. Differences takes the recorder's values first and
        // the wanted ones second.
        ProfileView view{QDir::toNativeSeparators(path),
                         wanted,
                         *read->profile,
                         Differences(*read->profile, wanted),
                         pending.parts,
                         commitAll,
                         pending.warning};
        // Equal values are not enough to finish: a part still waiting for its commit, or the
        // ticked box, leaves update commands to send.
        if (view.differences.empty() && view.waiting.empty() && !commitAll) {
            transfer_.reset();
            tell(title, ProfileTexts::tr("设备 %1 与配置文件一致。").arg(station), false);
            return;
        }
        if (!apply) {
            transfer_.reset();
            // Past this test the values are equal and, since commitAll is false for a compare, at
            // least one part is waiting. A log warning is then told in place of the list of parts.
            if (!view.differences.empty()) {
                parts_.questions.showDifferences(view);
                return;
            }
            const QString waiting =
                view.logWarning.isEmpty()
                    ? ProfileTexts::tr(
                          "设备 %1 的值与配置文件一致，但这些组上次没有确认提交：%2。"
                          "再次“应用配置…”会发送它们的更新命令。")
                          .arg(station)
                          .arg(CommitPartCaptions(view.waiting))
                    : ProfileTexts::tr("设备 %1 的值与配置文件一致。%2")
                          .arg(station)
                          .arg(view.logWarning);
            tell(title, waiting, true);
            return;
        }
        // The transfer is kept while the question is open, so running() stays true and a stop
        // given meanwhile is remembered.
        if (!parts_.questions.confirmApply(view)) {
            transfer_.reset();
            return;
        }
        // withBaud stays false, so an apply from this panel does not ask for a change of the baud
        // code.
        ApplyOptions options;
        options.commitAll = commitAll;
        options.log = &log;
        ApplyReport report;
        {
            ProgressBox progress(parts_.window, title, *transfer_, parts_.engine.clock());
            // Works on the read whose differences were just confirmed, so what is written is what
            // the user saw.
            report = transfer_->applyOver(*read, wanted, options, &progress);
        }
        transfer_.reset();
        QStringList lines = ApplySummary(report);
        if (!report.uncommitted().empty()) {
            lines << ProfileTexts::tr(
                         "再次对设备 %1 应用这个配置文件会重新发送这些组的更新命令；"
                         "在另一台电脑上或经另一个端口应用时，请勾选“应用时提交所有组”。")
                         .arg(station);
        }
        // Anything short of a verified apply, a stop included, gets the exclamation icon.
        tell(title, Lines(lines), !report.verified());
    });
}
