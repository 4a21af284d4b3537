// Spanish (Spain; also chosen for Catalan systems). Formal address
// ("usted"); "Aceptar" is the OK button, as on Spanish Windows; "instalador"
// for installer; «» quotes and "30 %" with a no-break space. Keys 2+3 and
// 7+8 sit side by side and read as one phrase; the check-box texts are only
// M0/M2 − 25 pixels wide, so the article starts the link text ("Acepto" +
// "el Contrato...", "Unirse" + "al Programa...").
#include "BuildSettings.h"
#include "ui/strings/StringTables.h"

namespace lm::strings {

namespace {
// Supplies the Spanish wording for the dialogs of install, download and removal, one wide string
// per numeric key. Data flows one way: the constant table is built at compile time, Spanish()
// wraps it in a view, and whoever reads that view gets texts that still hold their markers. No
// state changes at run time, so there is no order of calls to respect. The 94 entries stand in key
// order from 0 to 93, each key once, which keeps key and index equal; a new text fits at the end,
// under key 94, in each language.
constexpr StringEntry kTableEs[] = {
    {0, L"Instalar"},
    {1, L"Personalizar"},
    {2, L"Acepto"},
    {3, L"el Contrato de licencia de usuario"},
    {4, L"Crear un acceso directo en el escritorio"},
    {5, L"Crear un acceso directo en el menú Inicio"},
    {6, L"Ejecutar al iniciar el sistema"},
    {7, L"Unirse"},
    {8, L"al Programa de mejora de la experiencia del usuario"},
    {9, L"Iniciar __PRODUCT_NAME__"},
    {10, L"¿Seguro que desea salir de la instalación de __PRODUCT_NAME__?"},
    {11, L"Aceptar"},
    {12, L"Cancelar"},
    {13,
     L"No se puede continuar con la instalación porque Pelvora ya se está ejecutando. Ciérrelo para volver a "
     L"intentarlo o fuerce su cierre."},
    {14, L"Reintentar"},
    {15, L"Forzar cierre"},
    {16, L"Crear un icono de Inicio rápido"},
    {17, L"Seleccione una carpeta de la lista siguiente y, a continuación, haga clic en Aceptar."},
    {18, L"Novedades"},
    {19, L"Sí"},
    {20, L"No"},
    {21, L"Instalando..."},
    {22, L"Anular"},
    {23, L"¿Seguro que desea desinstalar?"},
    {24, L"Desinstalar"},
    {25, L"Conservar mi configuración personal."},
    {26, L"Desinstalando..."},
    {27, L"¡Desinstalación completada! ¡Gracias por su apoyo!"},
    {28, L"Finalizar"},
    {29, L"Eliminar la configuración"},
    {30, L"¿Seguro que desea eliminar __PRODUCT_NAME__?"},
    {31, L"Windows XP ya no es compatible."},
    {32, L"Windows Vista ya no es compatible."},
    {33, L"__PRODUCT_NAME__ no es compatible con su sistema operativo actual."},
    {34, L"La ruta de instalación no es válida."},
    {35, L"No hay suficiente espacio libre en la unidad seleccionada."},
    {36,
     L"¡Vaya! Esta versión de __PRODUCT_NAME__ solo funciona en sistemas operativos de 64 bits. Descargue e "
     L"instale la versión de 32 bits."},
    {37, L"Actualmente, __PRODUCT_NAME__ solo funciona en Windows de 64 bits."},
    {38, L"Desinstalar"},
    {39, L"Desinstalar aplicación"},
    {40, L"Aplicación"},
    {41, L"En línea"},
    {42, L"Página principal"},
    {43, L"Debe reiniciar el equipo para instalar la nueva versión. ¿Seguro que desea continuar?"},
    {44, L"Reiniciar ahora"},
    {45,
     L"Error en la descarga. Vuelva a intentarlo o descargue el instalador sin conexión "
     L"desde " LUMETRA_VENDOR_HOST L"."},
    {46,
     L"El instalador en línea está obsoleto. Descargue la versión más reciente "
     L"desde " LUMETRA_VENDOR_HOST L"."},
    {47, L"Descargando..."},
    {48, L"Comprobando datos, espere..."},
    {49, L"Recopilando información de descarga..."},
    {50, L"__PRODUCT_NAME__ en línea"},
    {51, L"Desinstalar __PRODUCT_NAME__"},
    {52, L"Ejecutar"},
    {53, L"La instalación comenzará automáticamente en XXX segundos."},
    {54, L"Descargando el archivo de instalación..."},
    {55, L"Iniciar __PRODUCT_NAME__ al finalizar la instalación"},
    {56, L"oficial"},
    {57, L"Comprar ahora"},
    {58, L"Continuar"},
    {59, L"Eliminar"},
    {60, L"Más información..."},
    {61, L"¿Podría indicarnos por qué desea desinstalarlo?"},
    {62, L"Otro"},
    {63, L"El precio no es adecuado."},
    {64, L"No puede abrir los discos o archivos de vídeo."},
    {65, L"Es difícil de usar."},
    {66, L"Solo quiero desinstalar el programa."},
    {67, L"No estoy satisfecho con la velocidad de conversión o la calidad de vídeo."},
    {68, L"Sus funciones no son lo que esperaba."},
    {69, L"No puedo descargar los vídeos."},
    {70, L"No estoy satisfecho con la velocidad de descarga de vídeos."},
    {71, L"Le ofrecemos un 30\u00A0% de descuento en el paquete regalo vitalicio Kavrix All-In-One."},
    {72, L"Le ofrecemos un 30\u00A0% de descuento en el paquete regalo vitalicio Marlowind All-In-One."},
    {73, L"La guía del usuario le ofrece instrucciones paso a paso."},
    {74,
     L"Admitimos la conversión con aceleración por hardware de NVIDIA/Intel/AMD. ¿Podría indicarnos la "
     L"configuración de su hardware?"},
    {75, L"El desinstalador ha detectado que __PRODUCT_NAME__ se está ejecutando."},
    {76,
     L"Cierre ahora todas sus instancias y, a continuación, haga clic en Aceptar para continuar o en "
     L"Cancelar "
     L"para salir."},
    {77, L"El desinstalador ha detectado que __PRODUCT_NAME__ se está ejecutando."},
    {78,
     L"Cierre ahora todas sus instancias y, a continuación, haga clic en Aceptar para continuar o en "
     L"Cancelar "
     L"para salir."},
    {79, L"¡Desinstalación completada correctamente!"},
    {80, L"¡Error en la desinstalación!"},
    {81, L"Quedan unos XXX segundos"},
    {82, L"Gracias por usar __PRODUCT_NAME__."},
    {83, L"Más aplicaciones que podrían gustarle"},
    {84,
     L"Descargue a alta velocidad vídeos en 1080p de Netflix, Amazon y más de 1000 servicios de streaming."},
    {85,
     L"Reproduzca cualquier disco, vídeos locales y vídeos en streaming. Organice su biblioteca de películas "
     L"y "
     L"música."},
    {86, L"Mejore la calidad de vídeo y aumente la resolución con tecnología de IA."},
    {87, L"Soluciones completas para copia de seguridad, conversión y autoría de DVD/Blu-ray/UHD."},
    {88, L"Mejore la calidad de vídeo y audio y aumente la resolución de vídeo con tecnología de IA."},
    {89,
     L"Para instalar __PRODUCT_NAME__, debe aprobar la solicitud y seleccionar «Sí» en el cuadro de diálogo "
     L"Control de cuentas de usuario (UAC). "},
    {90,
     L"__PRODUCT_NAME__ solo accederá a los archivos de instalación y solo guardará estos archivos; es un "
     L"proceso seguro y fiable."},
    {91, L"¿Desea continuar ahora con la instalación de __PRODUCT_NAME__?"},
    {92, L"¿Seguro que desea cancelar el proceso? Si lo hace, se detendrá la instalación."},
    {93, L"No se pudo instalar __PRODUCT_NAME__. Inténtelo de nuevo."},
};
}  // namespace

// Makes the table, which is private to this file, available to other files. The table is ready
// even for a call from the initialiser of a static object elsewhere, because a constexpr array is
// set up before such code runs. Keys 17, 76 and 78 tell the user to click "Aceptar", and the last
// two also name "Cancelar", so rewording key 11 or 12 means rewording these. Key 22, "Anular", is
// a separate word that no other text quotes.
StringTableView Spanish() {
    // The view is made afresh on each call from the array itself, whose type carries the length of
    // 94; the table has no closing entry that could mark the end. Adding an entry therefore needs
    // no change here. Naming the type in the return also works should its constructor be explicit.
    return StringTableView(kTableEs);
}

}  // namespace lm::strings
