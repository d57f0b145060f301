#pragma once

#include "sorbelexport.h"

class QThreadPool;

// The turn of one connection job in the process. Every job of the library (Sorbel's
// test, getTables, getTableData and getTableSnapshot) registers its connection under the
// one name Sorbel::C_ODBC_CONNECTION_NAME, and a second registration under that name
// tears down the first while its thread may still be using it. So jobs take turns: each
// holds a SorbelTurn while it runs, whoever starts it and on whatever thread. A thread
// may take the turn again while it holds it.
class SORBEL_EXPORT SorbelTurn
{
public:
    SorbelTurn();
    ~SorbelTurn();
    SorbelTurn(const SorbelTurn &) = delete;
    SorbelTurn &operator=(const SorbelTurn &) = delete;
};

// The thread that the connection jobs of the program run on, one after the other in the
// order they were started: a pool of one thread. A job waiting for its turn waits in the
// pool's queue and holds no thread of Qt's global pool. A caller that gives up a job
// before it starts tells it through a flag of its own, which the job reads first.
//
// The pool is never deleted, so that nothing waits at exit for a job still inside a
// driver's connect: sorbelJobsRunning() tells the program that one is (queued or
// running), and that it should end without tearing down what the job may still reach.
SORBEL_EXPORT QThreadPool *sorbelJobPool();
SORBEL_EXPORT bool sorbelJobsRunning();
