#include "ProfileGroup.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

ProfileGroup::ProfileGroup(QWidget* parent) : QGroupBox(QStringLiteral("配置文件"), parent) {
    setObjectName(QStringLiteral("FrameProfile"));
    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    save_ = button("cmdSaveProfile", "保存配置…");
    apply_ = button("cmdApplyProfile", "应用配置…");
    compare_ = button("cmdCompareProfile", "比较配置…");
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    for (QPushButton* b : {save_, apply_, compare_})
        row->addWidget(b);
    commitAll_ = new QCheckBox(QStringLiteral("应用时提交所有组"), this);
    commitAll_->setObjectName(QStringLiteral("chkCommitAllGroups"));
    row->addWidget(commitAll_);
}
