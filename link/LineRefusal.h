#pragma once

/// Why a line refused bytes before they reached the engine, as a Modbus TCP gateway's framing
/// judges them; the traffic monitor lists them with it.
struct LineRefusal {
    enum class Kind {
        NotMbap,           ///< no Modbus TCP frame: its protocol id or length is wrong
        Unasked,           ///< a whole frame while no request was out
        OtherTransaction,  ///< a frame of transaction id, not the askedId of the request out
        OtherUnit,         ///< a frame of unit id, not the station askedId that was asked
        HeaderCut,         ///< the header was not all in when the time was over; dropped
        FrameCut,          ///< the frame was not all in when the time was over; dropped
        BeforeHeader       ///< bytes after a frame cut off, before the header awaited
    };

    Kind kind = Kind::NotMbap;
    int id = 0;       ///< OtherTransaction, OtherUnit: the id the frame has
    int askedId = 0;  ///< OtherTransaction, OtherUnit: the id the request out has
    int claimed = 0;  ///< FrameCut: the bytes its length field says follow
    int came = 0;     ///< FrameCut: the bytes of them that came

    friend bool operator==(const LineRefusal&, const LineRefusal&) = default;
};
