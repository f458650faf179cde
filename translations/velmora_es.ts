<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Kelvaro</name>
    <message>
        <source>&quot;Grid at&quot; must be a positive number of metres, not &quot;%1&quot;</source>
        <translation>&quot;Cuadrícula cada&quot; debe ser un número positivo de metros, no &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>Update list, row %1: &apos;%2&apos; is not a valid integer value</source>
        <translation>Lista de actualizaciones, fila %1: &apos;%2&apos; no es un número entero válido</translation>
    </message>
    <message>
        <source>Update list, row %1: no SHA-256 and size (columns 2 and 3)</source>
        <translation>Lista de actualizaciones, fila %1: no trae SHA-256 ni tamaño (columnas 2 y 3)</translation>
    </message>
    <message>
        <source>Update list, row %1: &apos;%2&apos; is not a SHA-256 (64 lowercase hexadecimal digits)</source>
        <translation>Lista de actualizaciones, fila %1: &apos;%2&apos; no es un SHA-256 (64 dígitos hexadecimales en minúscula)</translation>
    </message>
    <message>
        <source>Update list, row %1: &apos;%2&apos; is not a size in bytes</source>
        <translation>Lista de actualizaciones, fila %1: &apos;%2&apos; no es un tamaño en bytes</translation>
    </message>
    <message>
        <source>The update list is not signed: its signature could not be fetched (%1); the list is not used</source>
        <translation>La lista de actualizaciones no está firmada: no se pudo descargar su firma (%1); la lista no se usa</translation>
    </message>
    <message>
        <source>The update list&apos;s signature is malformed: %1; the list is not used</source>
        <translation>La firma de la lista de actualizaciones está mal formada: %1; la lista no se usa</translation>
    </message>
    <message>
        <source>The update list&apos;s signature does not match the trusted key: the list was altered or signed by another key; the list is not used</source>
        <translation>La firma de la lista de actualizaciones no corresponde a la clave de confianza: la lista fue alterada o firmada con otra clave; la lista no se usa</translation>
    </message>
    <message>
        <source>The administrator rights to run %1 were refused (pkexec exit status %2): nothing was updated and no program was closed</source>
        <translation>Se negaron los permisos de administrador para ejecutar %1 (código de salida de pkexec %2): no se actualizó nada y no se cerró ningún programa</translation>
    </message>
    <message>
        <source>There are some available updates, but they cannot be installed because the update list cannot verify them:
%1</source>
        <translation>Hay actualizaciones disponibles, pero no se pueden instalar porque la lista de actualizaciones no permite verificarlas:
%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Quenby could not replace the updater (exit status %1): nothing was updated and no program was closed</source>
        <translation>Quenby no pudo reemplazar el actualizador (código de salida %1): no se actualizó nada y no se cerró ningún programa</translation>
    </message>
    <message>
        <source>the updater</source>
        <translation>el actualizador</translation>
    </message>
    <message>
        <source>The updates were not installed and no program was closed:
%1</source>
        <translation>Las actualizaciones no se instalaron y no se cerró ningún programa:
%1</translation>
    </message>
    <message>
        <source>The updates were not all installed (exit status %1):
%2</source>
        <translation>No se instalaron todas las actualizaciones (código de salida %1):
%2</translation>
    </message>
    <message>
        <source>There are some available updates. Would you like to download them now? If yes, all the apps will be closed</source>
        <translation>Hay actualizaciones disponibles. ¿Desea descargarlas ahora? Si responde que sí, se cerrarán todos los programas</translation>
    </message>
    <message>
        <source>No updates were found</source>
        <translation>No se encontraron actualizaciones</translation>
    </message>
    <message>
        <source>No update server is configured</source>
        <translation>No hay un servidor de actualizaciones configurado</translation>
    </message>
    <message>
        <source>The updates have been installed</source>
        <translation>Las actualizaciones se instalaron</translation>
    </message>
    <message>
        <source>%1: not a public key (one line, the base64 text of 32 bytes)</source>
        <translation>%1: no es una clave pública (una línea, el texto base64 de 32 bytes)</translation>
    </message>
    <message>
        <source>the signature is not the base64 text of a 64-byte Ed25519 signature</source>
        <translation>la firma no es el texto base64 de una firma Ed25519 de 64 bytes</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: updates are fetched over https:// only (plain http:// only from this machine)</source>
        <translation>&apos;%1&apos;: las actualizaciones se descargan solo por https:// (http:// simple solo desde este equipo)</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not an https:// address</source>
        <translation>%1: &apos;%2&apos; no es una dirección https://</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; names no host</source>
        <translation>%1: &apos;%2&apos; no indica ningún servidor</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos;: plain http:// is accepted only for this machine (127.0.0.1, ::1, localhost); use https://</source>
        <translation>%1: &apos;%2&apos;: http:// simple solo se acepta para este equipo (127.0.0.1, ::1, localhost); use https://</translation>
    </message>
    <message>
        <source>the built-in release key</source>
        <translation>la clave de publicación incorporada</translation>
    </message>
    <message>
        <source>%1: the download has %2 bytes, the update list gives %3 (a truncated or altered download)</source>
        <translation>%1: la descarga tiene %2 bytes, la lista de actualizaciones indica %3 (una descarga cortada o alterada)</translation>
    </message>
    <message>
        <source>%1: the SHA-256 of the download does not match the update list (the file was altered or damaged)</source>
        <translation>%1: el SHA-256 de la descarga no coincide con la lista de actualizaciones (el archivo fue alterado o está dañado)</translation>
    </message>
</context>
<context>
    <name>Marulet</name>
    <message>
        <source>Profile from node %1 to its outlet</source>
        <translation>Perfil desde el nudo %1 hasta su descarga</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Not to scale</source>
        <translation>Sin escala</translation>
    </message>
    <message>
        <source>Scale %1</source>
        <translation>Escala %1</translation>
    </message>
</context>
<context>
    <name>Quenby</name>
    <message>
        <source>Processing</source>
        <translation>Procesando</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <translation>Descargando...</translation>
    </message>
    <message>
        <source>Sorvik.exe %1 Kb</source>
        <translation>Sorvik.exe %1 Kb</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Descargado</translation>
    </message>
    <message>
        <source>The updates have been installed</source>
        <translation>Las actualizaciones se instalaron</translation>
    </message>
    <message>
        <source>It is not possible to update the downloader file, please try later</source>
        <translation>No es posible actualizar el programa de descarga; inténtelo más tarde</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>&quot;%1&quot; already exists. The workbook is written in the Excel workbook format (.xlsx), not as &quot;%2&quot;. Do you want to replace &quot;%1&quot;?</source>
        <translation>&quot;%1&quot; ya existe. El libro se escribe en el formato de libro de Excel (.xlsx), no como &quot;%2&quot;. ¿Desea reemplazar &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>The workbook is saved as &quot;%1&quot;: workbooks are written in the Excel workbook format (.xlsx), not in the 97-2003 format (.xls).</source>
        <translation>El libro se guarda como &quot;%1&quot;: los libros se escriben en el formato de libro de Excel (.xlsx), no en el formato 97-2003 (.xls).</translation>
    </message>
</context>
<context>
    <name>velmora::budget::ComponentsEditor</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::budget::MainWindow</name>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Datos</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>&amp;Reportes</translation>
    </message>
    <message>
        <source>Budget &amp;Help</source>
        <translation>&amp;Ayuda de Budget</translation>
    </message>
    <message>
        <source>&amp;About Budget</source>
        <translation>Acerca &amp;de Budget</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>otros</translation>
    </message>
    <message>
        <source>Tools Percentage</source>
        <translation>porcentaje de herramientas</translation>
    </message>
    <message>
        <source>Cell Edit</source>
        <translation>edición de celda</translation>
    </message>
    <message>
        <source>Bill of Materials</source>
        <translation>lista de materiales</translation>
    </message>
    <message>
        <source>Components</source>
        <translation>componentes</translation>
    </message>
    <message>
        <source>Bill of Quantities</source>
        <translation>metrado por componente</translation>
    </message>
    <message>
        <source>Skilled Labor Costs</source>
        <translation>costos de mano de obra calificada</translation>
    </message>
    <message>
        <source>Community List</source>
        <translation>lista de aporte comunal</translation>
    </message>
    <message>
        <source>Component Bills</source>
        <translation>listas de los componentes</translation>
    </message>
</context>
<context>
    <name>velmora::budget::MaterialsEditor</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::kelvaro::ui::DiametersWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::kelvaro::ui::MainWindow</name>
    <message>
        <source>&amp;Pipes</source>
        <translation>&amp;Tuberías</translation>
    </message>
    <message>
        <source>&amp;Least-Cost Design</source>
        <translation>Diseño de &amp;costo mínimo</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Kelvaro &amp;Help</source>
        <translation>&amp;Ayuda de Kelvaro</translation>
    </message>
    <message>
        <source>&amp;About Kelvaro</source>
        <translation>Acerca &amp;de Kelvaro</translation>
    </message>
    <message>
        <source>To Calculate</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>nombre del proyecto</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>dibujo</translation>
    </message>
    <message>
        <source>Delete Sections</source>
        <translation>borrado de tramos</translation>
    </message>
    <message>
        <source>Install Box</source>
        <translation>instalación de CRP</translation>
    </message>
    <message>
        <source>Remove Box</source>
        <translation>eliminación de CRP</translation>
    </message>
    <message>
        <source>Plan Edit</source>
        <translation>edición del plano</translation>
    </message>
    <message>
        <source>Cell Edit</source>
        <translation>edición de celda</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>agregar fila</translation>
    </message>
    <message>
        <source>Insert Row</source>
        <translation>insertar fila</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>eliminar fila</translation>
    </message>
    <message>
        <source>Project Data</source>
        <translation>datos del proyecto</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>opciones</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>pegar</translation>
    </message>
</context>
<context>
    <name>velmora::kelvaro::ui::OptionsWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::launcher::LauncherSystem</name>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>No se pudo iniciar %1: %2</translation>
    </message>
    <message>
        <source>The system cannot find the file specified: %1</source>
        <translation>El sistema no encuentra el archivo indicado: %1</translation>
    </message>
</context>
<context>
    <name>velmora::launcher::LauncherWindow</name>
    <message>
        <source>Language:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Idioma del sistema</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Waiting for administrator rights...</source>
        <translation>Esperando los permisos de administrador...</translation>
    </message>
    <message>
        <source>Velmora Applications</source>
        <translation>Aplicaciones Velmora</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>%1 is not installed: %2 was not found.</source>
        <translation>%1 no está instalado: no se encontró %2.</translation>
    </message>
    <message>
        <source>The language applies when the programs start again.</source>
        <translation>El idioma se aplica al volver a abrir los programas.</translation>
    </message>
</context>
<context>
    <name>velmora::marulet::ui::MainWindow</name>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Marulet &amp;Help</source>
        <translation>&amp;Ayuda de Marulet</translation>
    </message>
    <message>
        <source>&amp;About Marulet</source>
        <translation>Acerca &amp;de Marulet</translation>
    </message>
    <message>
        <source>To Calculate</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Profile of</source>
        <translation>Perfil de</translation>
    </message>
    <message>
        <source>All pipelines</source>
        <translation>Todas las tuberías</translation>
    </message>
    <message>
        <source>Node %1 down to its outlet</source>
        <translation>Nudo %1 hasta su descarga</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>nombre del proyecto</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>dibujo</translation>
    </message>
    <message>
        <source>Delete Sections</source>
        <translation>borrado de tramos</translation>
    </message>
    <message>
        <source>Flow Direction</source>
        <translation>sentido del flujo</translation>
    </message>
    <message>
        <source>Plan Edit</source>
        <translation>edición del plano</translation>
    </message>
    <message>
        <source>Cell Edit</source>
        <translation>edición de celda</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>agregar fila</translation>
    </message>
    <message>
        <source>Insert Row</source>
        <translation>insertar fila</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>eliminar fila</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>pegar</translation>
    </message>
</context>
<context>
    <name>velmora::marulet::ui::OptionsWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::qt::DocumentHistory</name>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>The recovery copy of the unsaved changes cannot be written: %1</source>
        <translation>No se puede escribir la copia de recuperación de los cambios no guardados: %1</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>Deshacer %1</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>Rehacer %1</translation>
    </message>
    <message>
        <source>an unnamed project</source>
        <translation>un proyecto sin nombre</translation>
    </message>
    <message>
        <source>Recover the unsaved changes of %1 from %2?</source>
        <translation>¿Recuperar los cambios no guardados de %1 del %2?</translation>
    </message>
</context>
<context>
    <name>velmora::qt::Language</name>
    <message>
        <source>English</source>
        <comment>the name of this translation&apos;s language, in it</comment>
        <translation>Español</translation>
    </message>
</context>
<context>
    <name>velmora::qt::MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Guardar &amp;como...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportar...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>Project: (not saved yet)</source>
        <translation>Proyecto: (aún no guardado)</translation>
    </message>
    <message>
        <source>Project: %1</source>
        <translation>Proyecto: %1</translation>
    </message>
    <message>
        <source>Recent projects</source>
        <translation>Proyectos recientes</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: the file does not exist; it was removed from the recent projects.</source>
        <translation>&quot;%1&quot;: el archivo no existe; se quitó de los proyectos recientes.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>The help page &quot;%1&quot; is not installed.</source>
        <translation>La página de ayuda &quot;%1&quot; no está instalada.</translation>
    </message>
    <message>
        <source>No web browser could be started to show the help page &quot;%1&quot;. Open that file with a web browser.</source>
        <translation>No se pudo iniciar un navegador web para mostrar la página de ayuda &quot;%1&quot;. Abra ese archivo con un navegador web.</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::CatalogueDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::MainWindow</name>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insertar</translation>
    </message>
    <message>
        <source>&amp;Diameter</source>
        <translation>&amp;Diámetro</translation>
    </message>
    <message>
        <source>&amp;Piping Type</source>
        <translation>&amp;Tipo de tubería</translation>
    </message>
    <message>
        <source>Tosquin &amp;Help</source>
        <translation>&amp;Ayuda de Tosquin</translation>
    </message>
    <message>
        <source>&amp;About Tosquin</source>
        <translation>Acerca &amp;de Tosquin</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Diseñar</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::OptionsDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
