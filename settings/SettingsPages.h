#pragma once

#include "ChannelBoxes.h"
#include "InstrumentBoxes.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

class BaudGroup;
class ChannelController;
class ChannelGroup;
class ClockGroup;
class InstrumentController;
class LinkStatus;
class IntervalGroup;
class Messages;
class PolledDevicesGroup;
class QLineEdit;
class QWidget;
class RequestBoxes;
class TransactionEngine;

/// Pages 1 "仪器设置" and 2 "扩展设置": the channel groups, the device total, the clock,
/// the record interval and the baud rate, wired to their handlers. Esc on either page stops
/// a group write under way.
class SettingsPages : public QObject, private ChannelBoxes, private InstrumentBoxes {
    Q_OBJECT
public:
    /// requestBoxes is Frame10 of the top row, which the window owns and which outlives the
    /// pages. The pages are made without a parent; the tab control takes them.
    SettingsPages(TransactionEngine& engine, LinkStatus& status, RequestBoxes* requestBoxes,
                  Messages& messages, QObject* parent = nullptr);
    ~SettingsPages() override;

    QWidget* page1() const { return page1_; }
    QWidget* page2() const { return page2_; }
    /// Puts a group beside the groups of page 2 (the profile buttons; page 1 has no height
    /// left); Esc on either page also calls stop.
    void addPageGroup(QWidget* onPage2, std::function<void()> stop);

    ChannelController& channels() { return *channels_; }
    InstrumentController& instrument() { return *instrument_; }
    /// The group g of 0 to 4.
    ChannelGroup* group(int g) const { return groups_.at(std::size_t(g)); }
    PolledDevicesGroup* Frame13() const { return Frame13_; }
    ClockGroup* clock() const { return clock_; }
    IntervalGroup* Frame9() const { return Frame9_; }
    BaudGroup* Frame7() const { return Frame7_; }

private:
    void buildPage1();
    void buildPage2();
    void connectChannelGroups();
    void connectInstrumentGroups();
    QLineEdit* channelBox(int i) const;

    // ChannelBoxes
    QString txtStationID() const override;
    void setTxtDataLength(const QString& text) override;
    QString txtChannel(int i) const override;
    void setTxtChannel(int i, const QString& text) override;
    QString txtCurrent(int g) const override;
    void showGroupWrite(int g, const QString& text) override;
    void showPolledDevicesNote(const QString& text) override;
    void markWriting(int i) override;
    // InstrumentBoxes
    void setTxtTime(int i, const QString& text) override;
    QString txtRecInt() const override;
    void setTxtRecInt(const QString& text) override;
    QString txtCurrentBuad() const override;
    QString txtObjectBuad() const override;

    RequestBoxes* requestBoxes_;
    QWidget* page1_;
    QWidget* page2_;
    std::array<ChannelGroup*, 5> groups_{};
    PolledDevicesGroup* Frame13_ = nullptr;
    ClockGroup* clock_ = nullptr;
    IntervalGroup* Frame9_ = nullptr;
    BaudGroup* Frame7_ = nullptr;
    QLineEdit* marked_ = nullptr;
    std::function<void()> stopAlso_;
    std::unique_ptr<ChannelController> channels_;
    std::unique_ptr<InstrumentController> instrument_;
};
