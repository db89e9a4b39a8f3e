/*
 * Stacks three buttons and a check box in one titled column and gives each an object name; it
 * attaches no behaviour, which ProfilePanel::connectGroup adds through the getters.
 */
#include "ProfileGroup.h"
#include "ProfileTexts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

ProfileGroup::ProfileGroup(QWidget* parent) : QGroupBox(ProfileTexts::tr("配置文件"), parent) {
    setObjectName(QStringLiteral("FrameProfile"));
    // The caption arrives here as a variable, so each literal is marked with QT_TRANSLATE_NOOP at
    // the call for the translation tools to find it.
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(ProfileTexts::tr(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    save_ = button("cmdSaveProfile", QT_TRANSLATE_NOOP("Profiles", "保存配置…"));
    apply_ = button("cmdApplyProfile", QT_TRANSLATE_NOOP("Profiles", "应用配置…"));
    compare_ = button("cmdCompareProfile", QT_TRANSLATE_NOOP("Profiles", "比较配置…"));
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    for (QPushButton* b : {save_, apply_, compare_})
        row->addWidget(b);
    commitAll_ = new QCheckBox(ProfileTexts::tr("应用时提交所有组"), this);
    commitAll_->setObjectName(QStringLiteral("chkCommitAllGroups"));
    row->addWidget(commitAll_);
}
