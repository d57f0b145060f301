#pragma once

#include "sorbelexport.h"

#include <atomic>

// The turn of one connection job in the process. Every job of the library (Sorbel's
// test, getTables, getTableData and getTableSnapshot) registers its connection under the
// one name Sorbel::C_ODBC_CONNECTION_NAME, and a second registration under that name
// tears down the first while its thread may still be using it. So jobs take turns: each
// holds a SorbelTurn while it runs, whoever starts it and on whatever thread. A thread
// may take the turn again while it holds it.
//
// A caller that may give up a job before it starts (its window closed, its load
// abandoned) waits for the turn itself with a flag, and the wait ends when the flag is
// raised; its job then takes the turn again inside, at no cost.
class SORBEL_EXPORT SorbelTurn
{
public:
    // Waits for the turn; with giveUp, only until the flag is raised (at once when it
    // is raised already), and then the turn is not held.
    explicit SorbelTurn(const std::atomic_bool *giveUp = nullptr);
    ~SorbelTurn();
    SorbelTurn(const SorbelTurn &) = delete;
    SorbelTurn &operator=(const SorbelTurn &) = delete;

    bool held() const { return m_held; }

private:
    bool m_held = false;
};
