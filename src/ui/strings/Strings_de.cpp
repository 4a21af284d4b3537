// German. Formal address ("Sie"); buttons are infinitives ("Installieren",
// "Abbrechen"); "Installationsprogramm" for installer; "30 %" with a
// no-break space (DIN 5008). Keys 7+8 sit side by side and read as one
// phrase, hence "am" at the start of key 8.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Holds the installer and uninstaller texts in German as pairs of key and wide string and hands
// them out through one function. The table is fixed at compile time and visible only inside this
// file, so callers reach it through the view that German() returns. Keys run from 0 to 93 without
// gap or duplicate, so key and index agree: key 53 is at index 53. The same keys carry the same
// messages in the other language tables, so a key added, dropped or renumbered here has to change
// there too.
constexpr StringEntry kTableDe[] = {
    {0, L"Installieren"},
    {1, L"Anpassen"},
    {2, L"Akzeptieren"},
    {3, L"Lizenzvereinbarung"},
    {4, L"Desktopverknüpfung erstellen"},
    {5, L"Startmenüverknüpfung erstellen"},
    {6, L"Beim Systemstart automatisch ausführen"},
    {7, L"Teilnahme"},
    {8, L"am Programm zur Verbesserung der Benutzerfreundlichkeit"},
    {9, L"__PRODUCT_NAME__ starten"},
    {10, L"Möchten Sie die Installation von __PRODUCT_NAME__ wirklich abbrechen?"},
    {11, L"OK"},
    {12, L"Abbrechen"},
    {13,
     L"Die Installation kann nicht fortgesetzt werden, da Pelvora bereits ausgeführt wird. Schließen Sie das "
     L"Programm und versuchen Sie es erneut, oder erzwingen Sie das Beenden."},
    {14, L"Wiederholen"},
    {15, L"Beenden erzwingen"},
    {16, L"Schnellstartsymbol erstellen"},
    {17, L"Wählen Sie einen Ordner aus der Liste unten aus, und klicken Sie dann auf „OK“."},
    {18, L"Neuigkeiten"},
    {19, L"Ja"},
    {20, L"Nein"},
    {21, L"Wird installiert..."},
    {22, L"Abbrechen"},
    {23, L"Möchten Sie die Deinstallation wirklich durchführen?"},
    {24, L"Deinstallieren"},
    {25, L"Meine persönlichen Einstellungen beibehalten."},
    {26, L"Wird deinstalliert..."},
    {27, L"Deinstallation abgeschlossen! Vielen Dank für Ihre Unterstützung!"},
    {28, L"Fertig stellen"},
    {29, L"Konfiguration entfernen"},
    {30, L"Möchten Sie __PRODUCT_NAME__ wirklich entfernen?"},
    {31, L"Windows XP wird nicht mehr unterstützt."},
    {32, L"Windows Vista wird nicht mehr unterstützt."},
    {33, L"__PRODUCT_NAME__ unterstützt Ihr aktuelles Betriebssystem nicht."},
    {34, L"Der Installationspfad ist ungültig."},
    {35, L"Auf dem ausgewählten Laufwerk ist nicht genügend freier Speicherplatz vorhanden."},
    {36,
     L"Hoppla! Diese Version von __PRODUCT_NAME__ funktioniert nur unter einem 64-Bit-Betriebssystem. Bitte "
     L"laden Sie die 32-Bit-Version herunter und installieren Sie sie."},
    {37, L"__PRODUCT_NAME__ funktioniert derzeit nur unter 64-Bit-Windows."},
    {38, L"Deinstallieren"},
    {39, L"Anwendung deinstallieren"},
    {40, L"Anwendung"},
    {41, L"Online"},
    {42, L"Startseite"},
    {43,
     L"Sie müssen den Computer neu starten, um die neue Version zu installieren. Möchten Sie fortfahren?"},
    {44, L"Jetzt neu starten"},
    {45,
     L"Der Download ist fehlgeschlagen. Bitte versuchen Sie es erneut, oder laden Sie das "
     L"Offline-Installationsprogramm unter " LUMETRA_VENDOR_HOST L" herunter."},
    {46,
     L"Das Online-Installationsprogramm ist veraltet. Bitte laden Sie die neueste Version "
     L"unter " LUMETRA_VENDOR_HOST L" herunter."},
    {47, L"Wird heruntergeladen..."},
    {48, L"Daten werden überprüft, bitte warten..."},
    {49, L"Download-Informationen werden abgerufen..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"__PRODUCT_NAME__ deinstallieren"},
    {52, L"Starten"},
    {53, L"Die Installation beginnt automatisch in XXX Sekunden."},
    {54, L"Installationsdatei wird heruntergeladen..."},
    {55, L"__PRODUCT_NAME__ nach der Installation starten"},
    {56, L"offiziell"},
    {57, L"Jetzt kaufen"},
    {58, L"Fortfahren"},
    {59, L"Entfernen"},
    {60, L"Weitere Informationen..."},
    {61, L"Würden Sie uns bitte mitteilen, warum Sie das Programm deinstallieren möchten?"},
    {62, L"Sonstiges"},
    {63, L"Der Preis ist nicht angemessen."},
    {64, L"Es kann keine Discs oder Videodateien öffnen."},
    {65, L"Es ist schwer zu bedienen."},
    {66, L"Ich möchte das Programm einfach deinstallieren."},
    {67, L"Ich bin mit der Konvertierungsgeschwindigkeit bzw. der Videoqualität nicht zufrieden."},
    {68, L"Die Funktionen entsprechen nicht meinen Erwartungen."},
    {69, L"Ich kann die Videos nicht herunterladen."},
    {70, L"Ich bin mit der Download-Geschwindigkeit für Videos nicht zufrieden."},
    {71,
     L"Wir bieten Ihnen 30\u00A0% Rabatt auf das Geschenkpaket Kavrix All-In-One mit lebenslanger Lizenz."},
    {72,
     L"Wir bieten Ihnen 30\u00A0% Rabatt auf das Geschenkpaket Marlowind All-In-One mit lebenslanger "
     L"Lizenz."},
    {73, L"Das Benutzerhandbuch bietet Ihnen Schritt-für-Schritt-Anleitungen."},
    {74,
     L"Wir unterstützen die Konvertierung mit NVIDIA/Intel/AMD-Hardwarebeschleunigung. Würden Sie uns bitte "
     L"Ihre Hardwarekonfiguration mitteilen?"},
    {75, L"Das Deinstallationsprogramm hat festgestellt, dass __PRODUCT_NAME__ gerade ausgeführt wird."},
    {76,
     L"Bitte schließen Sie jetzt alle Instanzen des Programms, und klicken Sie dann auf „OK“, um "
     L"fortzufahren, "
     L"oder auf „Abbrechen“, um den Vorgang zu beenden."},
    {77, L"Das Deinstallationsprogramm hat festgestellt, dass __PRODUCT_NAME__ gerade ausgeführt wird."},
    {78,
     L"Bitte schließen Sie jetzt alle Instanzen des Programms, und klicken Sie dann auf „OK“, um "
     L"fortzufahren, "
     L"oder auf „Abbrechen“, um den Vorgang zu beenden."},
    {79, L"Deinstallation erfolgreich!"},
    {80, L"Deinstallation fehlgeschlagen!"},
    {81, L"Noch ca. XXX Sekunden"},
    {82, L"Vielen Dank, dass Sie __PRODUCT_NAME__ verwenden."},
    {83, L"Weitere Apps, die Ihnen gefallen könnten"},
    {84,
     L"Laden Sie 1080p-Videos von Netflix, Amazon und über 1000 weiteren Streamingdiensten mit hoher "
     L"Geschwindigkeit herunter."},
    {85,
     L"Spielen Sie beliebige Discs, lokale Videos und Streaming-Videos ab. Verwalten Sie Ihre Film- und "
     L"Musikbibliothek."},
    {86, L"Verbessern Sie die Videoqualität und erhöhen Sie die Videoauflösung mit KI-Technologie."},
    {87, L"Komplettlösungen zum Sichern, Konvertieren und Erstellen von DVD/Blu-ray/UHD."},
    {88,
     L"Verbessern Sie die Video- und Audioqualität und erhöhen Sie die Videoauflösung mit KI-Technologie."},
    {89,
     L"Um __PRODUCT_NAME__ zu installieren, müssen Sie im Dialogfeld der Benutzerkontensteuerung (UAC) "
     L"zustimmen und „Ja“ auswählen. "},
    {90,
     L"__PRODUCT_NAME__ greift ausschließlich auf die Installationsdateien zu und speichert nur diese – "
     L"sicher "
     L"und zuverlässig."},
    {91, L"Möchten Sie die Installation von __PRODUCT_NAME__ jetzt fortsetzen?"},
    {92, L"Möchten Sie den Vorgang wirklich abbrechen? In diesem Fall wird die Installation beendet."},
    {93, L"__PRODUCT_NAME__ konnte nicht installiert werden. Bitte versuchen Sie es erneut."},
};
}  // namespace

// Gives other files the German texts, since the array itself has internal linkage. They come back
// exactly as written: key 53 still says "in XXX Sekunden", and key 9 "__PRODUCT_NAME__ starten".
// Keys 12 and 22 both read "Abbrechen" but must stay two keys, because French, for one, has
// "Annuler" and "Abandonner". Key 17 quotes the wording of key 11, and keys 76 and 78 quote that
// of 11 and 12, so a renamed button has to be followed into these sentences.
StringTableView German() {
    // No count is passed and the table has no end entry, so the length of 94 can only come from
    // the array type; going through a plain pointer would lose it. The table and its literals have
    // static storage, so whatever the view refers to lasts until the program ends.
    return StringTableView(kTableDe);
}

}  // namespace lm::strings
