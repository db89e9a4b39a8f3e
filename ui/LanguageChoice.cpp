/*
 * Offers the two interface languages and saves the one picked for the next start. Each entry
 * carries its language code as item data, and chosen turns that code back into a language, writes
 * it and reports success or failure in a message. The running window is not changed.
 */
#include "LanguageChoice.h"

#include "Messages.h"
#include "WidgetNames.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

LanguageChoice::LanguageChoice(QString programFolder, Language current, Messages& messages,
                               QWidget* parent)
    : QWidget(parent),
      programFolder_(std::move(programFolder)),
      messages_(messages),
      ComboLanguage_(Named(new QComboBox, QStringLiteral("ComboLanguage"))) {
    setObjectName(QStringLiteral("FrameLanguage"));
    // Each language by its own name, so that a user who cannot read the other finds it.
    ComboLanguage_->addItem(QStringLiteral("中文"), Languages::Code(Language::Chinese));
    ComboLanguage_->addItem(QStringLiteral("English"), Languages::Code(Language::English));
    // These positions follow the order in which the entries were added above, so the two must
    // change together.
    ComboLanguage_->setCurrentIndex(current == Language::English ? 1 : 0);
    ComboLanguage_->setToolTip(tr("界面的语言，下次启动程序时生效"));
    auto* label = Named(new QLabel(tr("语言")), QStringLiteral("lblLanguage"));
    Label(label, ComboLanguage_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 2, 2);
    row->addWidget(label);
    row->addWidget(ComboLanguage_);
    // activated comes only from the user's own choice, so setting the current entry in code saves
    // nothing. It also comes when the same entry is picked again, which saves it again.
    connect(ComboLanguage_, &QComboBox::activated, this, &LanguageChoice::chosen);
}

void LanguageChoice::chosen(int position) {
    const std::optional<Language> language =
        Languages::FromCode(ComboLanguage_->itemData(position).toString());
    if (!language) return;
    QString why;
    if (!Languages::WriteSaved(programFolder_, *language, &why)) {
        messages_.show({tr("语言的选择未能保存到 language.set：%1").arg(why), tr("语言"),
                        Message::Icon::Critical});
        return;
    }
    messages_.show({tr("下次启动程序时，界面改用%1。").arg(ComboLanguage_->itemText(position)),
                    tr("语言"), Message::Icon::Information});
}
