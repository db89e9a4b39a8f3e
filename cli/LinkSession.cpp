#include "LinkSession.h"
#include "CliTexts.h"

#include "Console.h"
#include "PortTexts.h"

LinkSession::LinkSession(PortChoice choice)
    : choice_(std::move(choice)), port_([this](int) { return choice_.device; }) {
    port_.setPortNumber(choice_.portNumber);
    port_.setBaudRate(choice_.baudRate);
}

bool LinkSession::open() {
    if (port_.open()) {
        why_.clear();
        port_.discardInput();
        return true;
    }
    why_ = PortProblemText(port_.openError());
    return false;
}

std::variant<std::unique_ptr<LinkSession>, ExitCode> OpenLinkFor(const ParsedOptions& options,
                                                                 const QString& programFolder) {
    const auto station = LinkOptions::ChooseStation(options, programFolder);
    if (const QString* problem = std::get_if<QString>(&station)) {
        Console::Err(CliTexts::Problem(*problem));
        return ExitCode::BadUsage;
    }
    auto chosen = LinkOptions::ChoosePort(options, programFolder);
    if (const QString* why = std::get_if<QString>(&chosen)) {
        Console::Err(CliTexts::Problem(*why));
        return ExitCode::BadUsage;
    }
    // The window says so in a message; here a damaged ports.set line is named before the port.
    const QString& passedOver = std::get<PortChoice>(chosen).passedOver;
    if (!passedOver.isEmpty()) Console::Err(CliTexts::Problem(passedOver));
    auto link = std::make_unique<LinkSession>(std::get<PortChoice>(chosen));
    link->setStation(std::get<std::uint8_t>(station));
    if (!link->open()) {
        // The reason names the port and its device, as the window's port group shows it.
        Console::Err(CliTexts::Problem(link->why()));
        return ExitCode::PortNotOpen;
    }
    return link;
}
