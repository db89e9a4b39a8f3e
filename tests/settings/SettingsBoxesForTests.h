#pragma once

#include "ChannelBoxes.h"
#include "ChannelParameters.h"
#include "InstrumentBoxes.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

/// The boxes of pages 1 and 2 as plain texts with the window's defaults.
struct SettingsBoxesForTests : ChannelBoxes, InstrumentBoxes {
    QString station = QStringLiteral("2");
    QString dataLength = QStringLiteral("32");
    std::array<QString, kChannelBoxCount> channel;
    std::array<QString, 5> current;
    std::array<QString, 7> time;
    QString recInt = QStringLiteral("1");
    QString currentBaud = QStringLiteral("2");
    QString objectBaud = QStringLiteral("0");
    std::map<int, QString> groupWrite;
    std::vector<int> marked;
    QString polledDevicesNote;
    /// Called whenever a group write shows its progress.
    std::function<void(int g, const QString&)> onGroupWrite;

    SettingsBoxesForTests() {
        channel.fill(QStringLiteral("0"));
        current.fill(QStringLiteral("1"));
    }

    QString txtStationID() const override { return station; }
    void setTxtDataLength(const QString& text) override { dataLength = text; }
    QString txtChannel(int i) const override { return channel.at(std::size_t(i)); }
    void setTxtChannel(int i, const QString& text) override { channel.at(std::size_t(i)) = text; }
    QString txtCurrent(int g) const override { return current.at(std::size_t(g)); }
    void showGroupWrite(int g, const QString& text) override {
        groupWrite[g] = text;
        if (onGroupWrite) onGroupWrite(g, text);
    }
    void showPolledDevicesNote(const QString& text) override { polledDevicesNote = text; }
    void markWriting(int i) override { marked.push_back(i); }

    void setTxtTime(int i, const QString& text) override { time.at(std::size_t(i)) = text; }
    QString txtRecInt() const override { return recInt; }
    void setTxtRecInt(const QString& text) override { recInt = text; }
    QString txtCurrentBuad() const override { return currentBaud; }
    QString txtObjectBuad() const override { return objectBaud; }
};
