// The process-wide references to the program's windows. Each is set when its
// window is created at start-up and stays valid until the program ends.
#pragma once

class TForm1;
class TFormPpal;
class TFormGraf;
class TFormA1;
class TFormA2;
class TFormA3;
class TFormB1;
class TFormB2;
class TFormB3;
class TFormF3;
class TFormF4;
class TAboutBox;

namespace kintora::record {
class Document;
}
namespace kintora::report {
class ReportOutput;
}

namespace kintora::app {

class RecordMenu;
class RecordReports;

struct Forms {
    TForm1* Form1 = nullptr;        // backdrop, the main window
    TFormPpal* FormPpal = nullptr;  // checklist
    TFormGraf* FormGraf = nullptr;  // results
    TFormA1* FormA1 = nullptr;      // upper arm
    TFormA2* FormA2 = nullptr;      // lower arm
    TFormB1* FormB1 = nullptr;      // neck
    TFormA3* FormA3 = nullptr;      // wrist
    TFormB2* FormB2 = nullptr;      // trunk
    TFormB3* FormB3 = nullptr;      // legs
    TFormF3* FormF3 = nullptr;      // muscle use
    TFormF4* FormF4 = nullptr;      // force
    TAboutBox* AboutBox = nullptr;
    record::Document* document = nullptr;          // the open assessment, under every window
    report::ReportOutput* reportOutput = nullptr;  // saves and prints its report
    RecordMenu* recordMenu = nullptr;  // the "Evaluación" menu's controller, owned by the checklist
    // "Informe de un puesto..." and "Antes y después...", owned by the checklist.
    RecordReports* recordReports = nullptr;
};

// The references of this process. All null before start-up and after the
// windows are freed.
Forms& forms();

}  // namespace kintora::app
