// German. Formal address ("Sie"); buttons are infinitives ("Installieren",
// "Abbrechen"); "Installationsprogramm" for installer; "30 %" with a
// no-break space (DIN 5008). Keys 7+8 sit side by side and read as one
// phrase, hence "am" at the start of key 8.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Holds the German interface texts as a read-only table of key and text, and hands them out
// through one function, which wraps the table in a view. Keys run from 0 to 93 in rising order
// with no gap, so an entry's key is also its array index: {45, ...} is element 45. The array is
// private to this file, so callers get at the texts through the view and not by the array's name.
// The markers __PRODUCT_NAME__ and XXX are plain characters here; nothing in the table replaces
// them, so a translation must carry them over letter for letter.
constexpr StringEntry kTableDe[] = {
    {0, "Installieren"},
    {1, "Anpassen"},
    {2, "Akzeptieren"},
    {3, "Lizenzvereinbarung"},
    {4, "Desktopverknüpfung erstellen"},
    {5, "Startmenüverknüpfung erstellen"},
    {6, "Beim Systemstart automatisch ausführen"},
    {7, "Teilnahme"},
    {8, "am Programm zur Verbesserung der Benutzerfreundlichkeit"},
    {9, "__PRODUCT_NAME__ starten"},
    {10, "Möchten Sie die Installation von __PRODUCT_NAME__ wirklich abbrechen?"},
    {11, "OK"},
    {12, "Abbrechen"},
    {13,
     "Die Installation kann nicht fortgesetzt werden, da Pelvora bereits ausgeführt wird. Schließen Sie das "
     "Programm und versuchen Sie es erneut, oder erzwingen Sie das Beenden."},
    {14, "Wiederholen"},
    {15, "Beenden erzwingen"},
    {16, "Schnellstartsymbol erstellen"},
    {17, "Wählen Sie einen Ordner aus der Liste unten aus, und klicken Sie dann auf „OK“."},
    {18, "Neuigkeiten"},
    {19, "Ja"},
    {20, "Nein"},
    {21, "Wird installiert..."},
    {22, "Abbrechen"},
    {23, "Möchten Sie die Deinstallation wirklich durchführen?"},
    {24, "Deinstallieren"},
    {25, "Meine persönlichen Einstellungen beibehalten."},
    {26, "Wird deinstalliert..."},
    {27, "Deinstallation abgeschlossen! Vielen Dank für Ihre Unterstützung!"},
    {28, "Fertig stellen"},
    {29, "Konfiguration entfernen"},
    {30, "Möchten Sie __PRODUCT_NAME__ wirklich entfernen?"},
    {31, "Windows XP wird nicht mehr unterstützt."},
    {32, "Windows Vista wird nicht mehr unterstützt."},
    {33, "__PRODUCT_NAME__ unterstützt Ihr aktuelles Betriebssystem nicht."},
    {34, "Der Installationspfad ist ungültig."},
    {35, "Auf dem ausgewählten Laufwerk ist nicht genügend freier Speicherplatz vorhanden."},
    {36,
     "Hoppla! Diese Version von __PRODUCT_NAME__ funktioniert nur unter einem 64-Bit-Betriebssystem. Bitte "
     "laden Sie die 32-Bit-Version herunter und installieren Sie sie."},
    {37, "__PRODUCT_NAME__ funktioniert derzeit nur unter 64-Bit-Windows."},
    {38, "Deinstallieren"},
    {39, "Anwendung deinstallieren"},
    {40, "Anwendung"},
    {41, "Online"},
    {42, "Startseite"},
    {43, "Sie müssen den Computer neu starten, um die neue Version zu installieren. Möchten Sie fortfahren?"},
    {44, "Jetzt neu starten"},
    {45,
     "Der Download ist fehlgeschlagen. Bitte versuchen Sie es erneut, oder laden Sie das "
     "Offline-Installationsprogramm unter " LUMETRA_VENDOR_HOST " herunter."},
    {46,
     "Das Online-Installationsprogramm ist veraltet. Bitte laden Sie die neueste Version "
     "unter " LUMETRA_VENDOR_HOST " herunter."},
    {47, "Wird heruntergeladen..."},
    {48, "Daten werden überprüft, bitte warten..."},
    {49, "Download-Informationen werden abgerufen..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "__PRODUCT_NAME__ deinstallieren"},
    {52, "Starten"},
    {53, "Die Installation beginnt automatisch in XXX Sekunden."},
    {54, "Installationsdatei wird heruntergeladen..."},
    {55, "__PRODUCT_NAME__ nach der Installation starten"},
    {56, "offiziell"},
    {57, "Jetzt kaufen"},
    {58, "Fortfahren"},
    {59, "Entfernen"},
    {60, "Weitere Informationen..."},
    {61, "Würden Sie uns bitte mitteilen, warum Sie das Programm deinstallieren möchten?"},
    {62, "Sonstiges"},
    {63, "Der Preis ist nicht angemessen."},
    {64, "Es kann keine Discs oder Videodateien öffnen."},
    {65, "Es ist schwer zu bedienen."},
    {66, "Ich möchte das Programm einfach deinstallieren."},
    {67, "Ich bin mit der Konvertierungsgeschwindigkeit bzw. der Videoqualität nicht zufrieden."},
    {68, "Die Funktionen entsprechen nicht meinen Erwartungen."},
    {69, "Ich kann die Videos nicht herunterladen."},
    {70, "Ich bin mit der Download-Geschwindigkeit für Videos nicht zufrieden."},
    {71,
     "Wir bieten Ihnen 30\u00A0% Rabatt auf das Geschenkpaket Kavrix All-In-One mit lebenslanger Lizenz."},
    {72,
     "Wir bieten Ihnen 30\u00A0% Rabatt auf das Geschenkpaket Marlowind All-In-One mit lebenslanger "
     "Lizenz."},
    {73, "Das Benutzerhandbuch bietet Ihnen Schritt-für-Schritt-Anleitungen."},
    {74,
     "Wir unterstützen die Konvertierung mit NVIDIA/Intel/AMD-Hardwarebeschleunigung. Würden Sie uns bitte "
     "Ihre Hardwarekonfiguration mitteilen?"},
    {75, "Das Deinstallationsprogramm hat festgestellt, dass __PRODUCT_NAME__ gerade ausgeführt wird."},
    {76,
     "Bitte schließen Sie jetzt alle Instanzen des Programms, und klicken Sie dann auf „OK“, um "
     "fortzufahren, "
     "oder auf „Abbrechen“, um den Vorgang zu beenden."},
    {77, "Das Deinstallationsprogramm hat festgestellt, dass __PRODUCT_NAME__ gerade ausgeführt wird."},
    {78,
     "Bitte schließen Sie jetzt alle Instanzen des Programms, und klicken Sie dann auf „OK“, um "
     "fortzufahren, "
     "oder auf „Abbrechen“, um den Vorgang zu beenden."},
    {79, "Deinstallation erfolgreich!"},
    {80, "Deinstallation fehlgeschlagen!"},
    {81, "Noch ca. XXX Sekunden"},
    {82, "Vielen Dank, dass Sie __PRODUCT_NAME__ verwenden."},
    {83, "Weitere Apps, die Ihnen gefallen könnten"},
    {84,
     "Laden Sie 1080p-Videos von Netflix, Amazon und über 1000 weiteren Streamingdiensten mit hoher "
     "Geschwindigkeit herunter."},
    {85,
     "Spielen Sie beliebige Discs, lokale Videos und Streaming-Videos ab. Verwalten Sie Ihre Film- und "
     "Musikbibliothek."},
    {86, "Verbessern Sie die Videoqualität und erhöhen Sie die Videoauflösung mit KI-Technologie."},
    {87, "Komplettlösungen zum Sichern, Konvertieren und Erstellen von DVD/Blu-ray/UHD."},
    {88,
     "Verbessern Sie die Video- und Audioqualität und erhöhen Sie die Videoauflösung mit KI-Technologie."},
    {89,
     "Um __PRODUCT_NAME__ zu installieren, müssen Sie im Dialogfeld der Benutzerkontensteuerung (UAC) "
     "zustimmen und „Ja“ auswählen. "},
    {90,
     "__PRODUCT_NAME__ greift ausschließlich auf die Installationsdateien zu und speichert nur diese – "
     "sicher "
     "und zuverlässig."},
    {91, "Möchten Sie die Installation von __PRODUCT_NAME__ jetzt fortsetzen?"},
    {92, "Möchten Sie den Vorgang wirklich abbrechen? In diesem Fall wird die Installation beendet."},
    {93, "__PRODUCT_NAME__ konnte nicht installiert werden. Bitte versuchen Sie es erneut."},
};
}  // namespace

// Code outside this file needs this function to get the German texts, since kTableDe sits in an
// unnamed namespace. Long texts are adjacent literals that the compiler joins without adding
// anything, so the space before a closing quote matters: in key 13 "Sie das " and "Programm" give
// "Sie das Programm", and without that space "Sie dasProgramm". In keys 45 and 46 the host macro
// must itself expand to a string literal to join in the same way. German puts the verb part
// "herunter" after the host, so the last fragment opens with a space to keep the two apart.
StringTableView German() {
    // The array goes in by name with no count, and the table has no end marker. Its type, an array
    // of 94 entries, is what carries the length; a plain pointer would lose it. kTableDe is
    // constexpr at namespace scope, so it is ready before any run-time initialisation and stays
    // until the process ends. A view can therefore be taken early and kept without the entries
    // going away under it. The curly quotes in keys 17, 76, 78 and 89 are characters of their own
    // and do not end a literal; ASCII quotes in their place would need a backslash.
    return StringTableView(kTableDe);
}

}  // namespace lm::strings
