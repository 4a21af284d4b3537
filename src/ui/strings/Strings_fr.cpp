// French. Formal address ("vous"); buttons are infinitives; a no-break space
// (U+00A0) before ? ! : and % and inside « »; "programme d'installation" for
// installer, "Bureau" and "menu Démarrer" as the system names them. Keys
// 2+3 and 7+8 sit side by side and read as one phrase, hence the lower-case
// "le ..." and "au ..." of keys 3 and 8.
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Maps the numeric text keys of the installer to French wide strings and exposes the result as a
// view. The table is constant data with a name local to this file, and French() is the way in from
// outside. The strings leave here with __PRODUCT_NAME__ still in them, and with XXX in keys 53 and
// 81, so filling these in is up to the reader of the view. Keys go from 0 to 93 in order, each
// once, and mean the same as in the other languages, so a caller can switch tables without
// switching keys.
constexpr StringEntry kTableFr[] = {
    {0, L"Installer"},
    {1, L"Personnaliser"},
    {2, L"Accepter"},
    {3, L"le contrat de licence utilisateur"},
    {4, L"Créer un raccourci sur le Bureau"},
    {5, L"Créer un raccourci dans le menu Démarrer"},
    {6, L"Lancer au démarrage du système"},
    {7, L"Participer"},
    {8, L"au programme d'amélioration de l'expérience utilisateur"},
    {9, L"Lancer __PRODUCT_NAME__"},
    {10, L"Voulez-vous vraiment quitter l'installation de __PRODUCT_NAME__\u00A0?"},
    {11, L"OK"},
    {12, L"Annuler"},
    {13,
     L"Impossible de poursuivre l'installation, car Pelvora est déjà en cours d'exécution. Fermez-le puis "
     L"réessayez, ou forcez sa fermeture."},
    {14, L"Réessayer"},
    {15, L"Forcer la fermeture"},
    {16, L"Créer une icône de lancement rapide"},
    {17, L"Sélectionnez un dossier dans la liste ci-dessous, puis cliquez sur OK."},
    {18, L"Nouveautés"},
    {19, L"Oui"},
    {20, L"Non"},
    {21, L"Installation en cours..."},
    {22, L"Abandonner"},
    {23, L"Voulez-vous vraiment procéder à la désinstallation\u00A0?"},
    {24, L"Désinstaller"},
    {25, L"Conserver mes paramètres personnels."},
    {26, L"Désinstallation en cours..."},
    {27, L"Désinstallation terminée\u00A0! Merci de votre soutien\u00A0!"},
    {28, L"Terminer"},
    {29, L"Supprimer la configuration"},
    {30, L"Voulez-vous vraiment supprimer __PRODUCT_NAME__\u00A0?"},
    {31, L"Windows XP n'est plus pris en charge."},
    {32, L"Windows Vista n'est plus pris en charge."},
    {33, L"__PRODUCT_NAME__ ne prend pas en charge votre système d'exploitation actuel."},
    {34, L"Le chemin d'installation n'est pas valide."},
    {35, L"L'espace libre sur le lecteur sélectionné est insuffisant."},
    {36,
     L"Oups\u00A0! Cette version de __PRODUCT_NAME__ ne fonctionne que sur un système d'exploitation "
     L"64\u00A0bits. Veuillez télécharger et installer la version 32\u00A0bits."},
    {37, L"__PRODUCT_NAME__ ne fonctionne actuellement que sous Windows 64\u00A0bits."},
    {38, L"Désinstaller"},
    {39, L"Désinstaller l'application"},
    {40, L"Application"},
    {41, L"En ligne"},
    {42, L"Page d'accueil"},
    {43,
     L"Vous devez redémarrer votre ordinateur pour installer la nouvelle version. Voulez-vous vraiment "
     L"continuer\u00A0?"},
    {44, L"Redémarrer maintenant"},
    {45,
     L"Échec du téléchargement. Veuillez réessayer ou télécharger le programme d'installation hors ligne "
     L"sur " LUMETRA_VENDOR_HOST L"."},
    {46,
     L"Ce programme d'installation en ligne est obsolète. Veuillez télécharger la dernière version "
     L"sur " LUMETRA_VENDOR_HOST L"."},
    {47, L"Téléchargement en cours..."},
    {48, L"Vérification des données, veuillez patienter..."},
    {49, L"Collecte des informations de téléchargement..."},
    {50, L"__PRODUCT_NAME__ en ligne"},
    {51, L"Désinstaller __PRODUCT_NAME__"},
    {52, L"Lancer"},
    {53, L"L'installation démarrera automatiquement dans XXX secondes."},
    {54, L"Téléchargement du fichier d'installation..."},
    {55, L"Lancer __PRODUCT_NAME__ à la fin de l'installation"},
    {56, L"officielle"},
    {57, L"Acheter maintenant"},
    {58, L"Continuer"},
    {59, L"Supprimer"},
    {60, L"Plus d'infos..."},
    {61, L"Pourriez-vous nous dire pourquoi vous souhaitez le désinstaller\u00A0?"},
    {62, L"Autre"},
    {63, L"Le prix n'est pas adapté."},
    {64, L"Il ne parvient pas à ouvrir les disques ou les fichiers vidéo."},
    {65, L"Il est difficile à utiliser."},
    {66, L"Je veux simplement désinstaller le programme."},
    {67, L"Je ne suis pas satisfait de la vitesse de conversion ou de la qualité vidéo."},
    {68, L"Ses fonctions ne correspondent pas à mes attentes."},
    {69, L"Je ne parviens pas à télécharger les vidéos."},
    {70, L"Je ne suis pas satisfait de la vitesse de téléchargement des vidéos."},
    {71, L"Profitez de 30\u00A0% de réduction sur le pack cadeau à vie Kavrix All-In-One."},
    {72, L"Profitez de 30\u00A0% de réduction sur le pack cadeau à vie Marlowind All-In-One."},
    {73, L"Le guide de l'utilisateur vous accompagne pas à pas."},
    {74,
     L"Nous prenons en charge la conversion avec accélération matérielle NVIDIA/Intel/AMD. Pourriez-vous "
     L"nous "
     L"indiquer votre configuration matérielle\u00A0?"},
    {75, L"Le programme de désinstallation a détecté que __PRODUCT_NAME__ est en cours d'exécution."},
    {76,
     L"Fermez maintenant toutes ses instances, puis cliquez sur OK pour continuer ou sur Annuler pour "
     L"quitter."},
    {77, L"Le programme de désinstallation a détecté que __PRODUCT_NAME__ est en cours d'exécution."},
    {78,
     L"Fermez maintenant toutes ses instances, puis cliquez sur OK pour continuer ou sur Annuler pour "
     L"quitter."},
    {79, L"Désinstallation réussie\u00A0!"},
    {80, L"Échec de la désinstallation\u00A0!"},
    {81, L"Environ XXX secondes restantes"},
    {82, L"Merci d'utiliser __PRODUCT_NAME__."},
    {83, L"Autres applications susceptibles de vous plaire"},
    {84,
     L"Téléchargez à grande vitesse des vidéos 1080p depuis Netflix, Amazon et plus de 1000 services de "
     L"streaming."},
    {85,
     L"Lisez n'importe quel disque, vos vidéos locales et vos vidéos en streaming. Organisez votre "
     L"vidéothèque "
     L"et votre musicothèque."},
    {86, L"Améliorez la qualité vidéo et augmentez la résolution grâce à l'IA."},
    {87, L"Solutions complètes de sauvegarde, de conversion et de création de DVD/Blu-ray/UHD."},
    {88, L"Améliorez la qualité vidéo et audio et augmentez la résolution vidéo grâce à l'IA."},
    {89,
     L"Pour installer __PRODUCT_NAME__, vous devez donner votre accord en sélectionnant «\u00A0Oui\u00A0» "
     L"dans "
     L"la boîte de dialogue Contrôle de compte d'utilisateur (UAC). "},
    {90,
     L"__PRODUCT_NAME__ n'accède qu'aux fichiers d'installation et n'enregistre rien d'autre. L'opération "
     L"est "
     L"entièrement sûre."},
    {91, L"Voulez-vous poursuivre l'installation de __PRODUCT_NAME__ maintenant\u00A0?"},
    {92, L"Voulez-vous vraiment annuler l'opération\u00A0? Dans ce cas, l'installation sera interrompue."},
    {93, L"__PRODUCT_NAME__ n'a pas pu être installé. Veuillez réessayer."},
};
}  // namespace

// Hands the French table to other files, which cannot name the array because it has internal
// linkage. Keys that share a wording elsewhere stay apart here: 12 is "Annuler" and 22
// "Abandonner", while German has "Abbrechen" for both, so neither key can stand in for the other.
// Keys 76 and 78 name "OK" and "Annuler", and key 17 "OK", so these follow keys 11 and 12. The
// "Oui" in key 89 names the button in the Windows UAC dialog, so it follows Windows and not key
// 19.
StringTableView French() {
    // The array, not a pointer to its first entry, has to be passed: its type holds the count of
    // 94, and no end marker follows key 93. Array and literals live as long as the program, so
    // what the view refers to is still there after this function returns.
    return StringTableView(kTableFr);
}

}  // namespace lm::strings
