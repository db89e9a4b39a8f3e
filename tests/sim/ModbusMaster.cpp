/*
 * Wraps a libmodbus RTU context so that a request either yields its result or leaves libmodbus's
 * errno in error_. Construction can end without a context or without a connection, so
 * isConnected() has to be checked before the first request. A success does not reset error_, which
 * therefore has a meaning just after a failure.
 */
#include "ModbusMaster.h"

#include <QFile>

#include <cerrno>

ModbusMaster::ModbusMaster(const QString& path, int station) {
    context_ = modbus_new_rtu(QFile::encodeName(path).constData(), 19200, 'N', 8, 1);
    if (context_ == nullptr) return;
    modbus_set_slave(context_, station);
    // No whole seconds plus 500000 microseconds: a station that stays silent costs half a second.
    modbus_set_response_timeout(context_, 0, 500000);
    connected_ = modbus_connect(context_) == 0;
    // A late reply to the program's last request may still wait on the line; it is not ours.
    if (connected_) modbus_flush(context_);
}

ModbusMaster::~ModbusMaster() {
    if (context_ == nullptr) return;
    // A context that never connected has nothing to close but must still be freed.
    if (connected_) modbus_close(context_);
    modbus_free(context_);
}

std::optional<std::vector<std::uint16_t>> ModbusMaster::holding(int address, int count) {
    // Holds at least one element, so that data() points at real storage even for a count of 0 or
    // less.
    std::vector<std::uint16_t> values(static_cast<size_t>(count > 0 ? count : 1));
    if (modbus_read_registers(context_, address, count, values.data()) != count) {
        // Saved at once, before another library call can overwrite errno.
        error_ = errno;
        return std::nullopt;
    }
    return values;
}

std::optional<std::uint16_t> ModbusMaster::holding(int address) {
    const auto values = holding(address, 1);
    if (!values) return std::nullopt;
    return values->front();
}

std::optional<std::vector<std::uint16_t>> ModbusMaster::input(int address, int count) {
    std::vector<std::uint16_t> values(static_cast<size_t>(count > 0 ? count : 1));
    if (modbus_read_input_registers(context_, address, count, values.data()) != count) {
        error_ = errno;
        return std::nullopt;
    }
    return values;
}

bool ModbusMaster::write(int address, std::uint16_t value) {
    if (modbus_write_register(context_, address, value) == 1) return true;
    error_ = errno;
    return false;
}

bool ModbusMaster::write(int address, const std::vector<std::uint16_t>& values) {
    const int count = static_cast<int>(values.size());
    if (modbus_write_registers(context_, address, count, values.data()) == count) return true;
    error_ = errno;
    return false;
}

bool ModbusMaster::coil(int coil, bool on) {
    if (modbus_write_bit(context_, coil, on ? 1 : 0) == 1) return true;
    error_ = errno;
    return false;
}
