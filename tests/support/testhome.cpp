// Every test process runs on a private machine of its own (PrivateHome): a new, empty
// home and temporary folder, its own copy of the shell folder, none of this machine's
// touch-screen folder; all of it removed when the process ends, also when a test program
// is started by hand rather than by CTest.
//
// A message box, file dialog or other modal dialog that no test asked for fails the
// running test at once, with its title and text, and is answered as a cancel: nothing
// ever waits for a click. A test that expects one installs its own answer
// (MessageRecorder, setFileDialogHook, setDialogHook).
//
// Qt's image readers get the limit the program gives them as it starts, so that a test
// decodes (or refuses) a picture as the program does.
//
// This file is linked into every test program as an object of its own, so the set-up
// runs before main() even in tests that use nothing else of the support library.

#include "picturereader.h"
#include "privatehome.h"
#include "testsupport.h"

namespace {

struct TestMachine
{
    kelvane::test::PrivateHome home{qEnvironmentVariable("KELVANE_TEST_ROOT")};

    TestMachine()
    {
        kelvane::test::failOnUnexpectedBoxes();
        kelvane::applyImageReaderLimit();
    }
};

TestMachine testMachine;

} // namespace
