#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FileChooser;
class Messages;
class QCheckBox;
class ProfileGroup;
class ProfileQuestions;
class ProfileTransfer;
class QWidget;
class TransactionEngine;
struct ProfileRead;
struct RecorderProfile;

/// What the profile buttons need from the window.
struct ProfilePanelParts {
    TransactionEngine& engine;
    Messages& messages;
    FileChooser& files;
    ProfileQuestions& questions;
    QString programFolder;                  ///< where the file dialogs start
    std::function<QString()> txtStationID;  ///< the station box's text at the click
    QWidget* window = nullptr;              ///< the dialogs' parent
};

/// The handlers of "保存配置…", "应用配置…" and "比较配置…". Each runs as one command of the
/// engine, so that nothing else goes out in between and a click during other work waits for
/// it. The reads show their progress with the time left; Esc (stop) ends them before the next
/// request.
class ProfilePanel : public QObject {
    Q_OBJECT
public:
    explicit ProfilePanel(ProfilePanelParts parts, QObject* parent = nullptr);
    ~ProfilePanel() override;

    /// Wires a group's buttons to the handlers.
    void connectGroup(ProfileGroup* group);

    void cmdSaveProfile_Click();
    void cmdApplyProfile_Click();
    void cmdCompareProfile_Click();
    /// Esc: the read or apply under way sends no further request.
    void stop();
    bool running() const { return transfer_ != nullptr; }

private:
    std::optional<std::uint8_t> station(const char* button);
    /// The profile of a file the user picks, or nothing (cancelled, or refused with a message).
    std::optional<std::pair<QString, RecorderProfile>> chooseProfile(const QString& title);
    /// Reads the recorder with the progress box; nothing when it did not come whole (the
    /// user was told why).
    std::optional<ProfileRead> readWithProgress(std::uint8_t station, const QString& title);
    void compareOrApply(bool apply);
    void tell(const QString& title, const QString& text, bool problem);

    ProfilePanelParts parts_;
    std::unique_ptr<ProfileTransfer> transfer_;
    QPointer<QCheckBox> commitAll_;  ///< the group's "应用时提交所有组"
};
