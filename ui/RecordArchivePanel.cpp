#include "RecordArchivePanel.h"

#include "ArchiveGroup.h"
#include "ArchiveSettings.h"
#include "DownloadController.h"
#include "ElidedLabel.h"
#include "ProgramFolder.h"
#include "QuestionBoxes.h"
#include "RecordSyntax.h"
#include "WindowArchive.h"

#include <QDir>
#include <QLineEdit>

namespace {

QString NameFile(const QString& folder) {
    return QDir(folder).filePath(QLatin1String(RecordArchivePanel::kNameFile));
}

// The first record of recorder.set, a quoted name; nothing for a file missing or damaged,
// which only costs the name typed last time.
QString ReadName(const QString& folder) {
    const std::optional<QString> content = RecordFile::Read(NameFile(folder), nullptr);
    if (!content) return {};
    for (const QString& line : RecordSyntax::Lines(*content)) {
        if (RecordSyntax::IsBlankLine(line)) continue;
        const std::optional<QStringList> fields = RecordSyntax::ParseLine(line);
        if (!fields || fields->isEmpty()) return {};
        return fields->front().trimmed();
    }
    return {};
}

}  // namespace

RecordArchivePanel::RecordArchivePanel(RecordArchiveParts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      questions_(std::make_unique<QuestionBoxes>(parts_.dialogParent)) {
    archive_ = std::make_unique<WindowArchive>(WindowArchiveParts{
        parts_.programFolder, parts_.questions ? *parts_.questions : *questions_, [this] { return recorderName(); },
        [this] { return QStringLiteral("COM%1").arg(parts_.portNumber()); }, parts_.user});
    parts_.download.setRunner(archive_.get());
    savedName_ = ReadName(parts_.programFolder);
    parts_.group.txtRecorderName()->setText(savedName_);
    connect(parts_.group.txtRecorderName(), &QLineEdit::editingFinished, this,
            &RecordArchivePanel::saveName);
    refresh();
}

RecordArchivePanel::~RecordArchivePanel() {
    parts_.download.setRunner(nullptr);
}

QString RecordArchivePanel::DefaultName(int portNumber, const QString& station) {
    return QStringLiteral("COM%1-%2").arg(portNumber).arg(station.trimmed());
}

QString RecordArchivePanel::recorderName() {
    // A download clicked before the box lost its focus uses the name typed all the same.
    saveName();
    return parts_.group.recorderName();
}

void RecordArchivePanel::refresh() {
    parts_.group.setDefaultName(DefaultName(parts_.portNumber(), parts_.station()));
    const ProgramFolder folder{parts_.programFolder, QString(), false};
    auto settings = ArchiveSettingsFile::Read(parts_.programFolder,
                                              ArchiveSettingsFile::ArchiveFolder(folder));
    QString place;
    if (auto* chosen = std::get_if<ArchiveSettings>(&settings))
        place = tr("档案：%1").arg(chosen->where());
    else
        place = tr("档案设置有误：%1").arg(Describe(std::get<ArchiveProblem>(settings)));
    parts_.group.lblArchive()->setFullText(place);
}

void RecordArchivePanel::saveName() {
    const QString typed = parts_.group.txtRecorderName()->text().trimmed();
    if (typed == savedName_) return;
    savedName_ = typed;
    // Not worth a message: the name box holds it for this run, and the archive keeps the
    // records under it whether it is saved or not.
    RecordFile::WriteWhole(NameFile(parts_.programFolder),
                           typed.isEmpty() ? QString()
                                           : RecordSyntax::Record({RecordSyntax::Quoted(typed)}),
                           false, nullptr);
}
