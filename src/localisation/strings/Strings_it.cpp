// Italian. Informal address ("tu"), as current Italian software does; buttons
// are imperatives ("Installa", "Annulla"); "programma di installazione" for
// installer; «» quotes.
#include "BuildSettings.h"
#include "localisation/strings/StringTables.h"

namespace lm::strings {

namespace {
// Carries the Italian texts in one constant table, with a function that exposes it as a view and
// no other state. Keys 2 and 3 together read "Accetto il Contratto di licenza per l'utente", and
// keys 7 and 8 start "Partecipa al Programma"; the article goes with the first half, "al" being
// "a" plus "il". Both are masculine singular to fit "Contratto" and "Programma", so another noun
// in key 3 or 8 can force a change in key 2 or 7. Neither half has a space at the joint, so the
// gap is not part of the texts.
constexpr StringEntry kTableIt[] = {
    {0, "Installa"},
    {1, "Personalizza"},
    {2, "Accetto il"},
    {3, "Contratto di licenza per l'utente"},
    {4, "Crea un collegamento sul desktop"},
    {5, "Crea un collegamento nel menu Start"},
    {6, "Esegui all'avvio del sistema"},
    {7, "Partecipa al"},
    {8, "Programma di miglioramento dell'esperienza utente"},
    {9, "Avvia __PRODUCT_NAME__"},
    {10, "Vuoi davvero uscire dall'installazione di __PRODUCT_NAME__?"},
    {11, "OK"},
    {12, "Annulla"},
    {13,
     "Impossibile procedere con l'installazione perché Pelvora è già in esecuzione. Chiudilo e riprova, "
     "oppure forzane la chiusura."},
    {14, "Riprova"},
    {15, "Forza chiusura"},
    {16, "Crea un'icona di Avvio veloce"},
    {17, "Seleziona una cartella dall'elenco sottostante, quindi fai clic su OK."},
    {18, "Novità"},
    {19, "Sì"},
    {20, "No"},
    {21, "Installazione in corso..."},
    {22, "Interrompi"},
    {23, "Vuoi davvero procedere con la disinstallazione?"},
    {24, "Disinstalla"},
    {25, "Mantieni le mie configurazioni personali."},
    {26, "Disinstallazione in corso..."},
    {27, "Disinstallazione completata! Grazie per il tuo supporto!"},
    {28, "Fine"},
    {29, "Rimuovi la configurazione"},
    {30, "Vuoi davvero rimuovere __PRODUCT_NAME__?"},
    {31, "Windows XP non è più supportato."},
    {32, "Windows Vista non è più supportato."},
    {33, "__PRODUCT_NAME__ non supporta il sistema operativo in uso."},
    {34, "Il percorso di installazione non è valido."},
    {35, "Spazio libero insufficiente nell'unità selezionata."},
    {36,
     "Ops! Questa versione di __PRODUCT_NAME__ funziona solo su sistemi operativi a 64 bit. Scarica e "
     "installa la versione a 32 bit."},
    {37, "Al momento __PRODUCT_NAME__ funziona solo su Windows a 64 bit."},
    {38, "Disinstalla"},
    {39, "Disinstalla applicazione"},
    {40, "Applicazione"},
    {41, "Online"},
    {42, "Home page"},
    {43, "Per installare la nuova versione è necessario riavviare il computer. Vuoi procedere?"},
    {44, "Riavvia ora"},
    {45,
     "Download non riuscito. Riprova oppure scarica il programma di installazione offline "
     "da " LUMETRA_VENDOR_HOST "."},
    {46,
     "Il programma di installazione online non è aggiornato. Scarica la versione più recente "
     "da " LUMETRA_VENDOR_HOST "."},
    {47, "Download in corso..."},
    {48, "Verifica dei dati in corso, attendere..."},
    {49, "Raccolta delle informazioni sul download..."},
    {50, "__PRODUCT_NAME__ Online"},
    {51, "Disinstalla __PRODUCT_NAME__"},
    {52, "Avvia"},
    {53, "L'installazione inizierà automaticamente tra XXX secondi."},
    {54, "Download del file di installazione..."},
    {55, "Avvia __PRODUCT_NAME__ al termine dell'installazione"},
    {56, "ufficiale"},
    {57, "Acquista ora"},
    {58, "Continua"},
    {59, "Rimuovi"},
    {60, "Altre informazioni..."},
    {61, "Puoi dirci perché vuoi disinstallarlo?"},
    {62, "Altro"},
    {63, "Il prezzo non è adeguato."},
    {64, "Non riesce ad aprire i dischi o i file video."},
    {65, "È difficile da usare."},
    {66, "Voglio semplicemente disinstallare il programma."},
    {67, "Non sono soddisfatto della velocità di conversione o della qualità video."},
    {68, "Le funzioni non corrispondono alle mie aspettative."},
    {69, "Non riesco a scaricare i video."},
    {70, "Non sono soddisfatto della velocità di download dei video."},
    {71, "Ti offriamo uno sconto del 30% sul pacchetto regalo a vita Kavrix All-In-One."},
    {72, "Ti offriamo uno sconto del 30% sul pacchetto regalo a vita Marlowind All-In-One."},
    {73, "La guida per l'utente ti accompagna passo dopo passo."},
    {74,
     "Supportiamo la conversione con accelerazione hardware NVIDIA/Intel/AMD. Puoi indicarci la tua "
     "configurazione hardware?"},
    {75, "Il programma di disinstallazione ha rilevato che __PRODUCT_NAME__ è in esecuzione."},
    {76,
     "Chiudi ora tutte le istanze del programma, quindi fai clic su OK per continuare o su Annulla per "
     "uscire."},
    {77, "Il programma di disinstallazione ha rilevato che __PRODUCT_NAME__ è in esecuzione."},
    {78,
     "Chiudi ora tutte le istanze del programma, quindi fai clic su OK per continuare o su Annulla per "
     "uscire."},
    {79, "Disinstallazione completata!"},
    {80, "Disinstallazione non riuscita!"},
    {81, "Circa XXX secondi rimanenti"},
    {82, "Grazie per aver usato __PRODUCT_NAME__."},
    {83, "Altre app che potrebbero piacerti"},
    {84, "Scarica ad alta velocità video in 1080p da Netflix, Amazon e oltre 1000 servizi di streaming."},
    {85,
     "Riproduci qualsiasi disco, video locali e video in streaming. Organizza la tua libreria di film e "
     "musica."},
    {86, "Migliora la qualità video e aumenta la risoluzione con la tecnologia IA."},
    {87, "Soluzioni complete per backup, conversione e authoring di DVD/Blu-ray/UHD."},
    {88, "Migliora la qualità video e audio e aumenta la risoluzione video con la tecnologia IA."},
    {89,
     "Per installare __PRODUCT_NAME__ devi approvare la richiesta selezionando «Sì» nella finestra di "
     "dialogo "
     "Controllo account utente (UAC). "},
    {90,
     "__PRODUCT_NAME__ accede solo ai file di installazione e salva solo quelli: è un'operazione sicura e "
     "protetta."},
    {91, "Vuoi continuare l'installazione di __PRODUCT_NAME__ ora?"},
    {92, "Vuoi davvero annullare l'operazione? In tal caso, l'installazione verrà interrotta."},
    {93, "Impossibile installare __PRODUCT_NAME__. Riprova."},
};
}  // namespace

// A key has the same meaning here as in the German, Spanish, French and Hungarian tables: 12 is
// "Annulla" here and "Abbrechen" in German, and 93 reports a failed installation in each. A text
// added under a new number therefore needs its counterpart there. In keys 45 and 46 the host macro
// stands between "da " and ".", so the sentence ends right after the host. The blank between the
// closing quote and the macro is needed: since C++11 a name glued to a closing quote is read as a
// literal suffix, and the macro would not be expanded.
StringTableView Italian() {
    // The texts reach the view with their markers still in them. The preprocessor does not look
    // inside string literals, so defining a macro called __PRODUCT_NAME__ would not fill in the
    // name; that takes a replacement at run time. The marker is 16 characters long, so a name of 8
    // makes the text 8 shorter, and one of 20 makes it 4 longer. Widths and buffers should be
    // worked out from the filled-in text. Apostrophes, as in "l'utente", need no backslash inside
    // double quotes, so they can be typed plainly in new entries.
    return StringTableView(kTableIt);
}

}  // namespace lm::strings
