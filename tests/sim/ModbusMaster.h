#pragma once

#include <QString>

#include <modbus/modbus.h>

#include <cstdint>
#include <optional>
#include <vector>

/// An independent Modbus RTU master on the simulator's line: libmodbus's own.
class ModbusMaster {
public:
    ModbusMaster(const QString& path, int station);
    ~ModbusMaster();
    ModbusMaster(const ModbusMaster&) = delete;
    ModbusMaster& operator=(const ModbusMaster&) = delete;

    bool isConnected() const { return connected_; }
    modbus_t* context() const { return context_; }
    void setStation(int station) { modbus_set_slave(context_, station); }

    /// Holding registers (function 3); nothing on failure, with the errno in error().
    std::optional<std::vector<std::uint16_t>> holding(int address, int count);
    std::optional<std::uint16_t> holding(int address);
    /// Input registers (function 4).
    std::optional<std::vector<std::uint16_t>> input(int address, int count);
    /// Functions 6, 16 and 5; true when the recorder acknowledged.
    bool write(int address, std::uint16_t value);
    bool write(int address, const std::vector<std::uint16_t>& values);
    bool coil(int coil, bool on = true);

    /// The errno of the last failure: EMBXILFUN, EMBXILADD, EMBXILVAL ... or ETIMEDOUT.
    int error() const { return error_; }

private:
    modbus_t* context_ = nullptr;
    bool connected_ = false;
    int error_ = 0;
};
