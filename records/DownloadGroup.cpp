/*
 * Builds the record download frame: a row whose caption label carries the record-number edit box
 * inside a run of blanks in its text. The label has no layout for that box, so placeInGap() works
 * out its place from font metrics, once at construction and again when the event filter sees the
 * label resized or shown. The caption, its opening words and the blanks are separate strings that
 * have to agree for the box to land in the gap.
 */
#include "DownloadGroup.h"

#include "RecorderModel.h"
#include "RecordsTexts.h"
#include "WidgetNames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The caption with the gap the box sits in, and its words before the gap.
QString Caption() {
    return RecordsTexts::tr("正在读取第            条");
}
QString BeforeGap() {
    return RecordsTexts::tr("正在读取第");
}
// Must be the same run of blanks as in Caption(); its measured width becomes the width of the box.
const QString kGap = QStringLiteral("            ");

QPushButton* Button(const char* name, const QString& caption) {
    return Named(new QPushButton(caption), QString::fromLatin1(name));
}

}  // namespace

DownloadGroup::DownloadGroup(QWidget* parent)
    : QGroupBox(RecordsTexts::tr("按记录按条读取（建议数据量较小及记录未中断过的情况下使用）"),
                parent),
      label2_9_(Named(new QLabel(Caption()), QStringLiteral("Label2(9)"))),
      txtRecCount_(Named(new QLineEdit(QStringLiteral("1")), QStringLiteral("txtRecCount"))),
      txtSensorNum_(Named(new QLineEdit(QString::number(kBuiltRecorder.points)),
                          QStringLiteral("txtSensorNum"))),
      cmdReadOneRec_(Button("cmdReadOneRec", RecordsTexts::tr("单条"))),
      cmdRedall_(Button("cmdRedall", RecordsTexts::tr("读取所有记录"))),
      cmdStopGet_(Button("cmdStopGet", RecordsTexts::tr("停止"))),
      cmdReadSensorS_(Button("cmdReadSensorS", RecordsTexts::tr("读传感器总数"))) {
    setObjectName(QStringLiteral("Frame15"));
    // The box sits in the caption's gap, so caption and box read as one sentence.
    txtRecCount_->setParent(label2_9_);
    txtRecCount_->setAlignment(Qt::AlignCenter);
    txtRecCount_->setAccessibleName(RecordsTexts::tr("正在读取第几条"));
    label2_9_->setBuddy(txtRecCount_);
    // The box is a plain child that the label's size hint knows nothing of; without this minimum a
    // flat row would clip it.
    label2_9_->setMinimumHeight(txtRecCount_->sizeHint().height());
    label2_9_->installEventFilter(this);
    txtSensorNum_->setAccessibleName(RecordsTexts::tr("传感器总数"));

    auto* row = new QHBoxLayout(this);
    row->addWidget(label2_9_);
    row->addWidget(cmdReadOneRec_);
    row->addWidget(cmdRedall_);
    row->addWidget(cmdStopGet_);
    row->addWidget(txtSensorNum_);
    row->addWidget(cmdReadSensorS_);
    row->addStretch();
    // Hidden, yet its text can still be read and set, and it starts with the built recorder's
    // number of points.
    txtSensorNum_->hide();
    cmdReadSensorS_->hide();
    placeInGap();
}

// Left edge is the width of the words before the gap; the top centres the box, so a label 30 high
// and a box 22 high give (30 - 22) / 2 = 4.
void DownloadGroup::placeInGap() {
    const QFontMetrics metrics = label2_9_->fontMetrics();
    const int left = label2_9_->contentsRect().left() + metrics.horizontalAdvance(BeforeGap());
    const int width = metrics.horizontalAdvance(kGap);
    const int height = txtRecCount_->sizeHint().height();
    txtRecCount_->setGeometry(left, (label2_9_->height() - height) / 2, width, height);
}

bool DownloadGroup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label2_9_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        placeInGap();
    }
    // The event is passed on, not consumed, so the label still handles its own resize and show.
    return QGroupBox::eventFilter(watched, event);
}
