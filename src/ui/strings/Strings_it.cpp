// Italian. Informal address ("tu"), as current Italian software does; buttons
// are imperatives ("Installa", "Annulla"); "programma di installazione" for
// installer; «» quotes.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Stores the Italian messages of the installer and uninstaller under fixed numeric keys and gives
// them to callers as a view. Italian() is the single entry point; the table behind it is constant,
// has no name outside this file and needs no set-up call. Its keys, 0 to 93 in unbroken order, are
// what callers rely on, so wording may change but a number may not. Sentences are stored whole,
// with __PRODUCT_NAME__ inside, because its place varies by language: key 9 is "Avvia
// __PRODUCT_NAME__" here and "__PRODUCT_NAME__ starten" in German.
constexpr StringEntry kTableIt[] = {
    {0, L"Installa"},
    {1, L"Personalizza"},
    {2, L"Accetto il"},
    {3, L"Contratto di licenza per l'utente"},
    {4, L"Crea un collegamento sul desktop"},
    {5, L"Crea un collegamento nel menu Start"},
    {6, L"Esegui all'avvio del sistema"},
    {7, L"Partecipa al"},
    {8, L"Programma di miglioramento dell'esperienza utente"},
    {9, L"Avvia __PRODUCT_NAME__"},
    {10, L"Vuoi davvero uscire dall'installazione di __PRODUCT_NAME__?"},
    {11, L"OK"},
    {12, L"Annulla"},
    {13,
     L"Impossibile procedere con l'installazione perché Pelvora è già in esecuzione. Chiudilo e riprova, "
     L"oppure forzane la chiusura."},
    {14, L"Riprova"},
    {15, L"Forza chiusura"},
    {16, L"Crea un'icona di Avvio veloce"},
    {17, L"Seleziona una cartella dall'elenco sottostante, quindi fai clic su OK."},
    {18, L"Novità"},
    {19, L"Sì"},
    {20, L"No"},
    {21, L"Installazione in corso..."},
    {22, L"Interrompi"},
    {23, L"Vuoi davvero procedere con la disinstallazione?"},
    {24, L"Disinstalla"},
    {25, L"Mantieni le mie configurazioni personali."},
    {26, L"Disinstallazione in corso..."},
    {27, L"Disinstallazione completata! Grazie per il tuo supporto!"},
    {28, L"Fine"},
    {29, L"Rimuovi la configurazione"},
    {30, L"Vuoi davvero rimuovere __PRODUCT_NAME__?"},
    {31, L"Windows XP non è più supportato."},
    {32, L"Windows Vista non è più supportato."},
    {33, L"__PRODUCT_NAME__ non supporta il sistema operativo in uso."},
    {34, L"Il percorso di installazione non è valido."},
    {35, L"Spazio libero insufficiente nell'unità selezionata."},
    {36,
     L"Ops! Questa versione di __PRODUCT_NAME__ funziona solo su sistemi operativi a 64 bit. Scarica e "
     L"installa la versione a 32 bit."},
    {37, L"Al momento __PRODUCT_NAME__ funziona solo su Windows a 64 bit."},
    {38, L"Disinstalla"},
    {39, L"Disinstalla applicazione"},
    {40, L"Applicazione"},
    {41, L"Online"},
    {42, L"Home page"},
    {43, L"Per installare la nuova versione è necessario riavviare il computer. Vuoi procedere?"},
    {44, L"Riavvia ora"},
    {45,
     L"Download non riuscito. Riprova oppure scarica il programma di installazione offline "
     L"da " LUMETRA_VENDOR_HOST L"."},
    {46,
     L"Il programma di installazione online non è aggiornato. Scarica la versione più recente "
     L"da " LUMETRA_VENDOR_HOST L"."},
    {47, L"Download in corso..."},
    {48, L"Verifica dei dati in corso, attendere..."},
    {49, L"Raccolta delle informazioni sul download..."},
    {50, L"__PRODUCT_NAME__ Online"},
    {51, L"Disinstalla __PRODUCT_NAME__"},
    {52, L"Avvia"},
    {53, L"L'installazione inizierà automaticamente tra XXX secondi."},
    {54, L"Download del file di installazione..."},
    {55, L"Avvia __PRODUCT_NAME__ al termine dell'installazione"},
    {56, L"ufficiale"},
    {57, L"Acquista ora"},
    {58, L"Continua"},
    {59, L"Rimuovi"},
    {60, L"Altre informazioni..."},
    {61, L"Puoi dirci perché vuoi disinstallarlo?"},
    {62, L"Altro"},
    {63, L"Il prezzo non è adeguato."},
    {64, L"Non riesce ad aprire i dischi o i file video."},
    {65, L"È difficile da usare."},
    {66, L"Voglio semplicemente disinstallare il programma."},
    {67, L"Non sono soddisfatto della velocità di conversione o della qualità video."},
    {68, L"Le funzioni non corrispondono alle mie aspettative."},
    {69, L"Non riesco a scaricare i video."},
    {70, L"Non sono soddisfatto della velocità di download dei video."},
    {71, L"Ti offriamo uno sconto del 30% sul pacchetto regalo a vita Kavrix All-In-One."},
    {72, L"Ti offriamo uno sconto del 30% sul pacchetto regalo a vita Marlowind All-In-One."},
    {73, L"La guida per l'utente ti accompagna passo dopo passo."},
    {74,
     L"Supportiamo la conversione con accelerazione hardware NVIDIA/Intel/AMD. Puoi indicarci la tua "
     L"configurazione hardware?"},
    {75, L"Il programma di disinstallazione ha rilevato che __PRODUCT_NAME__ è in esecuzione."},
    {76,
     L"Chiudi ora tutte le istanze del programma, quindi fai clic su OK per continuare o su Annulla per "
     L"uscire."},
    {77, L"Il programma di disinstallazione ha rilevato che __PRODUCT_NAME__ è in esecuzione."},
    {78,
     L"Chiudi ora tutte le istanze del programma, quindi fai clic su OK per continuare o su Annulla per "
     L"uscire."},
    {79, L"Disinstallazione completata!"},
    {80, L"Disinstallazione non riuscita!"},
    {81, L"Circa XXX secondi rimanenti"},
    {82, L"Grazie per aver usato __PRODUCT_NAME__."},
    {83, L"Altre app che potrebbero piacerti"},
    {84, L"Scarica ad alta velocità video in 1080p da Netflix, Amazon e oltre 1000 servizi di streaming."},
    {85,
     L"Riproduci qualsiasi disco, video locali e video in streaming. Organizza la tua libreria di film e "
     L"musica."},
    {86, L"Migliora la qualità video e aumenta la risoluzione con la tecnologia IA."},
    {87, L"Soluzioni complete per backup, conversione e authoring di DVD/Blu-ray/UHD."},
    {88, L"Migliora la qualità video e audio e aumenta la risoluzione video con la tecnologia IA."},
    {89,
     L"Per installare __PRODUCT_NAME__ devi approvare la richiesta selezionando «Sì» nella finestra di "
     L"dialogo "
     L"Controllo account utente (UAC). "},
    {90,
     L"__PRODUCT_NAME__ accede solo ai file di installazione e salva solo quelli: è un'operazione sicura e "
     L"protetta."},
    {91, L"Vuoi continuare l'installazione di __PRODUCT_NAME__ ora?"},
    {92, L"Vuoi davvero annullare l'operazione? In tal caso, l'installazione verrà interrotta."},
    {93, L"Impossibile installare __PRODUCT_NAME__. Riprova."},
};
}  // namespace

// Opens the file-local table to the rest of the program. Texts that name buttons must match them:
// keys 76 and 78 say "OK" and "Annulla", the words of keys 11 and 12, whereas key 22 is
// "Interrompi" and is not the one quoted. In key 89 «Sì» is the button of the Windows UAC dialog
// and so is independent of key 19, though both read "Sì". XXX in keys 53 and 81 is returned as
// three letters, as in "tra XXX secondi".
StringTableView Italian() {
    // Passing the array by name keeps its bound, 94, which the compiler counts from the
    // initialiser; there is no sentinel entry to find the end by. The storage is static, so the
    // entries are still there for the view once the function has returned.
    return StringTableView(kTableIt);
}

}  // namespace lm::strings
