<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Budget</name>
    <message>
        <source>UNIT</source>
        <translation>UNIDAD</translation>
    </message>
    <message>
        <source>%1 (bill file &quot;%2&quot;, row %3)</source>
        <translation>%1 (planilla de cantidades &quot;%2&quot;, fila %3)</translation>
    </message>
    <message>
        <source>Cost per unit</source>
        <translation>Costo por unidad</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>The component to delete has been used by other projects, if you delete it some projects will be disfunctional. Do you want to delete it anyway?</source>
        <translation>El componente que desea eliminar se ha usado en otros proyectos; si lo elimina, algunos proyectos dejarán de funcionar. ¿Desea eliminarlo de todos modos?</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>A quantity must be entered</source>
        <translation>Debe ingresar una cantidad</translation>
    </message>
    <message>
        <source>The materials list has changed. Any changes migth affect the budget calculations. Would you like to continue?</source>
        <translation>La lista de materiales ha cambiado. Los cambios pueden afectar los cálculos del presupuesto. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>The list of system works has changed, any changes might affect any project. Would you like no save the changes?</source>
        <translation>La lista de obras del sistema ha cambiado; los cambios pueden afectar a cualquier proyecto. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>The data for skilled labor has changed. Would you like to save the changes?</source>
        <translation>Los datos de la mano de obra calificada han cambiado. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>The component file of &quot;%1&quot; has not been found. Would you like to enter the data right now?</source>
        <translation>No se encontró el archivo del componente &quot;%1&quot;. ¿Desea ingresar los datos ahora?</translation>
    </message>
    <message>
        <source>Do you want to enter the data for the new component?</source>
        <translation>¿Desea ingresar los datos del nuevo componente?</translation>
    </message>
    <message>
        <source>A file name must be entered</source>
        <translation>Debe ingresar un nombre de archivo</translation>
    </message>
    <message>
        <source>The data have changed. Would you like to save the changes</source>
        <translation>Los datos han cambiado. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Detailed Engineering Design</source>
        <translation>Diseño de ingeniería de detalle</translation>
    </message>
    <message>
        <source>Design Evaluation</source>
        <translation>Evaluación del diseño</translation>
    </message>
    <message>
        <source>Land (Including water sources)</source>
        <translation>Terrenos (incluidas las fuentes de agua)</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Capacitación</translation>
    </message>
    <message>
        <source>Technical Management</source>
        <translation>Dirección técnica</translation>
    </message>
    <message>
        <source>Overhead</source>
        <translation>Gastos generales</translation>
    </message>
    <message>
        <source>Supervision</source>
        <translation>Supervisión</translation>
    </message>
    <message>
        <source>Profits</source>
        <translation>Utilidades</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Component %1 of the project is not in the components list (%2)</source>
        <translation>El componente %1 del proyecto no está en la lista de componentes (%2)</translation>
    </message>
    <message>
        <source>%1 (obras.csv, line %2, %3)</source>
        <translation>%1 (obras.csv, línea %2, %3)</translation>
    </message>
    <message>
        <source>inlets</source>
        <translation>entradas</translation>
    </message>
    <message>
        <source>outlets</source>
        <translation>salidas</translation>
    </message>
    <message>
        <source>obras.csv, line %1: %2 %3; a component has at most %4</source>
        <translation>obras.csv, línea %1: %2 %3; un componente tiene como máximo %4</translation>
    </message>
    <message>
        <source>The components with fittings add up to more than %1 units (row %2, quantity %3); the Diameters table cannot hold them</source>
        <translation>Los componentes con accesorios suman más de %1 unidades (fila %2, cantidad %3); la tabla Diámetros no puede contenerlos</translation>
    </message>
    <message>
        <source>&quot;%1&quot; (code %2, quantity %3)</source>
        <translation>&quot;%1&quot; (código %2, cantidad %3)</translation>
    </message>
    <message>
        <source>These components of the project are no longer in the list of components; their quantities were left out:</source>
        <translation>Estos componentes del proyecto ya no están en la lista de componentes; sus cantidades se omitieron:</translation>
    </message>
    <message>
        <source>Budget files (*.bfl)|*.bfl|All Files (*.*)|*.*</source>
        <translation>Archivos de presupuesto (*.bfl)|*.bfl|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>The project has been modified. Would you like to save the changes?</source>
        <translation>El proyecto ha sido modificado. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Tools and small equipment</source>
        <translation>Herramientas y equipo menor</translation>
    </message>
    <message>
        <source>Global</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>Transportation</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Component %1 of the project is not in the components list</source>
        <translation>El componente %1 del proyecto no está en la lista de componentes</translation>
    </message>
    <message>
        <source>Main Pipeline (different diameters)</source>
        <translation>Línea de conducción (diferentes diámetros)</translation>
    </message>
    <message>
        <source>meter</source>
        <translation>metro</translation>
    </message>
    <message>
        <source>Distribution network (different diameters)</source>
        <translation>Red de distribución (diferentes diámetros)</translation>
    </message>
    <message>
        <source>Skilled Labor</source>
        <translation>Mano de obra calificada</translation>
    </message>
    <message>
        <source>Unskilled Labor</source>
        <translation>Mano de obra no calificada</translation>
    </message>
    <message>
        <source>Construction Materials</source>
        <translation>Materiales de construcción</translation>
    </message>
    <message>
        <source>Tools and Equipment</source>
        <translation>Herramientas y equipo</translation>
    </message>
    <message>
        <source>Transport of Materials</source>
        <translation>Transporte de materiales</translation>
    </message>
    <message>
        <source>Inlet fi %1</source>
        <translation>Ø entrada %1</translation>
    </message>
    <message>
        <source>Outlet fi %1</source>
        <translation>Ø salida %1</translation>
    </message>
    <message>
        <source>%1 (inlet)</source>
        <translation>%1 (entrada)</translation>
    </message>
    <message>
        <source>%1 (outlet)</source>
        <translation>%1 (salida)</translation>
    </message>
    <message>
        <source>File %1 already exists<byte value="xd"/>Ok to overwrite ?</source>
        <translation>El archivo %1 ya existe<byte value="xd"/>¿Desea sobrescribirlo?</translation>
    </message>
    <message>
        <source>The report has been exported to Excel File %1</source>
        <translation>El reporte se exportó al archivo de Excel %1</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)|*.xlsx|All Files (*.*)|*.*</source>
        <translation>Libro de Excel (*.xlsx)|*.xlsx|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>The code %1 is not listed</source>
        <translation>El código %1 no está en la lista</translation>
    </message>
    <message>
        <source>Skilled labor</source>
        <translation>Mano de obra calificada</translation>
    </message>
    <message>
        <source>Unskilled labor</source>
        <translation>Mano de obra no calificada</translation>
    </message>
    <message>
        <source>Construction materials</source>
        <translation>Materiales de construcción</translation>
    </message>
    <message>
        <source>Tools and equipment</source>
        <translation>Herramientas y equipo</translation>
    </message>
    <message>
        <source>Transport of materials</source>
        <translation>Transporte de materiales</translation>
    </message>
    <message>
        <source>Indirect costs</source>
        <translation>Costos indirectos</translation>
    </message>
    <message>
        <source>%1 - No. %2</source>
        <translation>%1 - N.º %2</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>node</source>
        <translation>nudo</translation>
    </message>
    <message>
        <source>pipe</source>
        <translation>tramo</translation>
    </message>
    <message>
        <source>manhole</source>
        <translation>pozo de visita</translation>
    </message>
    <message>
        <source>chainage</source>
        <translation>progresiva</translation>
    </message>
    <message>
        <source>break pressure box reservoir</source>
        <translation>reservorio de la cámara rompe presión</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>está vacío</translation>
    </message>
    <message>
        <source>it is longer than %1 characters</source>
        <translation>tiene más de %1 caracteres</translation>
    </message>
    <message>
        <source>it contains a space</source>
        <translation>contiene un espacio</translation>
    </message>
    <message>
        <source>it contains a control character</source>
        <translation>contiene un carácter de control</translation>
    </message>
    <message>
        <source>it contains &apos;;&apos;</source>
        <translation>contiene &apos;;&apos;</translation>
    </message>
    <message>
        <source>it contains &apos;&quot;&apos;</source>
        <translation>contiene &apos;&quot;&apos;</translation>
    </message>
    <message>
        <source>The %1 &apos;%2&apos; cannot be written to an %3 file: %4. Rename it and calculate again.</source>
        <translation>No se puede escribir el nombre &apos;%2&apos; (%1) en un archivo de %3: %4. Cámbielo y calcule de nuevo.</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>write failed</source>
        <translation>falló la escritura</translation>
    </message>
    <message>
        <source>cannot replace the file</source>
        <translation>no se puede reemplazar el archivo</translation>
    </message>
    <message>
        <source>File &quot;%1&quot;: %2</source>
        <translation>Archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>el archivo no existe</translation>
    </message>
    <message>
        <source>is a folder, not a file</source>
        <translation>es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>cannot be opened for reading</source>
        <translation>no se puede abrir para lectura</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>falló la lectura</translation>
    </message>
    <message>
        <source>%1: cannot be removed</source>
        <translation>%1: no se puede eliminar</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>no se puede crear la carpeta</translation>
    </message>
    <message>
        <source>cannot be created</source>
        <translation>no se puede crear</translation>
    </message>
    <message>
        <source>invalid sheet name &quot;%1&quot;</source>
        <translation>nombre de hoja no válido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened for writing</source>
        <translation>&quot;%1&quot; no se puede abrir para escritura</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written</source>
        <translation>no se pudo escribir &quot;%1&quot;</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>All (*.*)</source>
        <translation>Todos (*.*)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Todos los archivos</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Excel files (*.xlsx)</source>
        <translation>Archivos de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Excel file (*.xls)</source>
        <translation>Archivo de Excel (*.xls)</translation>
    </message>
    <message>
        <source>Workbook</source>
        <translation>Libro de Excel</translation>
    </message>
    <message>
        <source>Commas separated values (*.csv)</source>
        <translation>Valores separados por comas (*.csv)</translation>
    </message>
    <message>
        <source>Text (*.txt)</source>
        <translation>Texto (*.txt)</translation>
    </message>
    <message>
        <source>EPANET input file (*.inp)</source>
        <translation>Archivo de entrada de EPANET (*.inp)</translation>
    </message>
    <message>
        <source>SWMM input file (*.inp)</source>
        <translation>Archivo de entrada de SWMM (*.inp)</translation>
    </message>
    <message>
        <source>Survey Book files (*.sur)</source>
        <translation>Archivos de libreta topográfica (*.sur)</translation>
    </message>
    <message>
        <source>Survey Book Files (*.sur)</source>
        <translation>Archivos de libreta topográfica (*.sur)</translation>
    </message>
</context>
<context>
    <name>Kelvaro</name>
    <message>
        <source>Network %1: node %2 is not joined by its pipes to the first pipe of the network (node %3). Check the nodes and the network numbers of its pipes.</source>
        <translation>Red %1: el nudo %2 no está unido por sus tramos al primer tramo de la red (nudo %3). Revise los nudos y los números de red de sus tramos.</translation>
    </message>
    <message>
        <source>Floating point division by zero: the unit flow in nodes is 0 (pipe %1)</source>
        <translation>División entre cero: el caudal unitario en nudos es 0 (tramo %1)</translation>
    </message>
    <message>
        <source>Invalid floating point operation: pipe %1 of network %2 serves %3 households, fewer than one; its instantaneous flow cannot be computed. Check the # of HH of the pipes it feeds.</source>
        <translation>Operación no válida: el tramo %1 de la red %2 abastece a %3 viviendas, menos de una; no se puede calcular su caudal instantáneo. Revise el N.º de viviendas de los tramos que alimenta.</translation>
    </message>
    <message>
        <source>There is no diameter to choose: check the Min and Max diameters in the Options and the file pipes_branch.csv</source>
        <translation>No hay ningún diámetro para elegir: revise los diámetros mínimo y máximo en Opciones y el archivo pipes_branch.csv</translation>
    </message>
    <message>
        <source>Calculating Network %1/%2</source>
        <translation>Calculando la red %1/%2</translation>
    </message>
    <message>
        <source>the residual presure in the node %1 is %2 mts. To increase the residual pressure at this point, the max diameter should be increased</source>
        <translation>la presión residual en el nudo %1 es %2 m. Para aumentar la presión residual en este punto, aumente el diámetro máximo</translation>
    </message>
    <message>
        <source>Network %1: pipe %2 lies on no path from the first pipe of the network to a terminal node.</source>
        <translation>Red %1: el tramo %2 no está en ningún recorrido desde el primer tramo de la red hasta un nudo terminal.</translation>
    </message>
    <message>
        <source>Pipe %1 starts at node %2, which only a later row reaches: the rows must follow the direction of flow.</source>
        <translation>El tramo %1 empieza en el nudo %2, al que solo llega una fila posterior: las filas deben seguir el sentido del flujo.</translation>
    </message>
    <message>
        <source>the source (node %1)</source>
        <translation>la captación (nudo %1)</translation>
    </message>
    <message>
        <source>the break pressure box at node %1</source>
        <translation>la cámara rompe presión del nudo %1</translation>
    </message>
    <message>
        <source>Correct the &quot;Network #&quot; column, or delete the box and install it again.</source>
        <translation>Corrija la columna &quot;N.º red&quot;, o elimine la cámara y vuelva a instalarla.</translation>
    </message>
    <message>
        <source>Pipe %1 (%2-%3) has no network number.</source>
        <translation>El tramo %1 (%2-%3) no tiene número de red.</translation>
    </message>
    <message>
        <source>Network %1 has no first node (its pipes close a loop).</source>
        <translation>La red %1 no tiene nudo inicial (sus tramos cierran un circuito).</translation>
    </message>
    <message>
        <source>Network %1 starts at more than one node: %2.</source>
        <translation>La red %1 empieza en más de un nudo: %2.</translation>
    </message>
    <message>
        <source>Network %1 starts at node %2, which is neither the source nor a break pressure box.</source>
        <translation>La red %1 empieza en el nudo %2, que no es la captación ni una cámara rompe presión.</translation>
    </message>
    <message>
        <source>Network %1 runs through %2: the pipes leaving a box start networks of their own, so the network numbers do not follow the boxes.</source>
        <translation>La red %1 pasa por %2: los tramos que salen de una cámara inician redes propias, así que los números de red no siguen a las cámaras.</translation>
    </message>
    <message>
        <source>Pipes with incomplete Data: %1</source>
        <translation>Tramos con datos incompletos: %1</translation>
    </message>
    <message>
        <source>There is no complete calculation to export. Press &quot;To Calculate&quot; first.</source>
        <translation>No hay un cálculo completo que exportar. Pulse primero &quot;Calcular&quot;.</translation>
    </message>
    <message>
        <source>The results are out of date: the data changed after the last calculation. Press &quot;To Calculate&quot; again before exporting.</source>
        <translation>Los resultados están desactualizados: los datos cambiaron después del último cálculo. Pulse &quot;Calcular&quot; otra vez antes de exportar.</translation>
    </message>
    <message>
        <source>There are no results to start from: run &quot;To Calculate&quot; first.</source>
        <translation>No hay resultados de los que partir: ejecute primero &quot;Calcular&quot;.</translation>
    </message>
    <message>
        <source>The results are out of date: the data changed after the last calculation. Press &quot;To Calculate&quot; again before the least-cost design.</source>
        <translation>Los resultados están desactualizados: los datos cambiaron después del último cálculo. Pulse &quot;Calcular&quot; otra vez antes del diseño de costo mínimo.</translation>
    </message>
    <message>
        <source>The minimum residual pressure of %1 m cannot be reached at nodes %2 even with the largest allowed diameter (%3) on every pipe of the path. Allow a larger diameter in the Options or change the layout; the least-cost design was not made.</source>
        <translation>La presión residual mínima de %1 m no se alcanza en los nudos %2 ni con el mayor diámetro permitido (%3) en todos los tramos del recorrido. Permita un diámetro mayor en Opciones o cambie el trazado; no se hizo el diseño de costo mínimo.</translation>
    </message>
    <message>
        <source>The minimum residual pressure of %1 m cannot be reached at node %2 even with the largest allowed diameter (%3) on every pipe of the path. Allow a larger diameter in the Options or change the layout; the least-cost design was not made.</source>
        <translation>La presión residual mínima de %1 m no se alcanza en el nudo %2 ni con el mayor diámetro permitido (%3) en todos los tramos del recorrido. Permita un diámetro mayor en Opciones o cambie el trazado; no se hizo el diseño de costo mínimo.</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Do you want to reset the options to the original conditions? If yes all the changes will be lost</source>
        <translation>¿Desea restablecer las opciones a sus valores originales? Si responde que sí, se perderán todos los cambios</translation>
    </message>
    <message>
        <source>To change this value, double click on the box</source>
        <translation>Para cambiar este valor, haga doble clic en la casilla</translation>
    </message>
    <message>
        <source>The consumption has changed to %1 L/person/day. Do you want to change the unit flow in nodes?</source>
        <translation>La dotación cambió a %1 L/hab/día. ¿Desea cambiar el caudal unitario en los nudos?</translation>
    </message>
    <message>
        <source>Do you want to delete the nodes in red? If so, all the data will be reset</source>
        <translation>¿Desea eliminar los nudos en rojo? Si lo hace, se restablecerán todos los datos</translation>
    </message>
    <message>
        <source>Do you want to install a BPB in the selected position?</source>
        <translation>¿Desea instalar una CRP en la posición seleccionada?</translation>
    </message>
    <message>
        <source>Static pressure from prior BPB= </source>
        <translation>Presión estática desde la CRP anterior= </translation>
    </message>
    <message>
        <source>Static Pressure From BPB-Max:Min [m]=</source>
        <translation>Presión estática desde la CRP, máx.:mín. [m]=</translation>
    </message>
    <message>
        <source>Least-cost grade line</source>
        <translation>Línea de gradiente de costo mínimo</translation>
    </message>
    <message>
        <source>Rule design grade line</source>
        <translation>Línea de gradiente del diseño por regla</translation>
    </message>
    <message>
        <source>Residual Pressure [m]= </source>
        <translation>Presión residual [m]= </translation>
    </message>
    <message>
        <source>Diameter= </source>
        <translation>Diámetro= </translation>
    </message>
    <message>
        <source>Enter the project name</source>
        <translation>Ingrese el nombre del proyecto</translation>
    </message>
    <message>
        <source>The file has been saved</source>
        <translation>El archivo se guardó</translation>
    </message>
    <message>
        <source>Nodes no connected: %1</source>
        <translation>Nudos sin conexión: %1</translation>
    </message>
    <message>
        <source>Terminal nodes without any connection (no households): %1</source>
        <translation>Nudos terminales sin ninguna conexión (sin viviendas): %1</translation>
    </message>
    <message>
        <source>BPB X:Y:Z [m]= </source>
        <translation>CRP X:Y:Z [m]= </translation>
    </message>
    <message>
        <source>&quot;Grid at&quot; must be a positive number of metres, not &quot;%1&quot;</source>
        <translation>&quot;Cuadrícula cada&quot; debe ser un número positivo de metros, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>EPANET input file (*.inp)</source>
        <translation>Archivo de entrada de EPANET (*.inp)</translation>
    </message>
    <message>
        <source>Pipe %1 has no internal diameter in the catalogue: calculate again.</source>
        <translation>El tramo %1 no tiene diámetro interior en el catálogo: calcule de nuevo.</translation>
    </message>
    <message>
        <source>node</source>
        <translation>nudo</translation>
    </message>
    <message>
        <source>pipe</source>
        <translation>tramo</translation>
    </message>
    <message>
        <source>break pressure box reservoir</source>
        <translation>reservorio de la cámara rompe presión</translation>
    </message>
    <message>
        <source>The source node %1 is also the end of a pipe: the network is not a tree.</source>
        <translation>El nudo de la captación %1 es también el final de un tramo: la red no es ramificada.</translation>
    </message>
    <message>
        <source>pipes_branch.csv, line %1 (diameter %2): the cost per metre &quot;%3&quot; is not a number. Correct the catalogue before the least-cost design.</source>
        <translation>pipes_branch.csv, línea %1 (diámetro %2): el costo por metro &quot;%3&quot; no es un número. Corrija el catálogo antes del diseño de costo mínimo.</translation>
    </message>
    <message>
        <source>pipes_branch.csv, line %1 (diameter %2): the cost per metre %3 is below 0.</source>
        <translation>pipes_branch.csv, línea %1 (diámetro %2): el costo por metro %3 es menor que 0.</translation>
    </message>
    <message>
        <source>pipes_branch.csv, line %1 (diameter %2): the internal diameter &quot;%3&quot; is not a number above 0.</source>
        <translation>pipes_branch.csv, línea %1 (diámetro %2): el diámetro interior &quot;%3&quot; no es un número mayor que 0.</translation>
    </message>
    <message>
        <source>pipes_branch.csv, line %1 (diameter %2): the Hazen-Williams coefficient &quot;%3&quot; is not a number above 0 (Options, HWC).</source>
        <translation>pipes_branch.csv, línea %1 (diámetro %2): el coeficiente de Hazen-Williams &quot;%3&quot; no es un número mayor que 0 (Opciones, C de H-W).</translation>
    </message>
    <message>
        <source>Pipe %1: its network %2 has no nodes in the results; run &quot;To Calculate&quot; again.</source>
        <translation>Tramo %1: su red %2 no tiene nudos en los resultados; ejecute &quot;Calcular&quot; de nuevo.</translation>
    </message>
    <message>
        <source>Pipe %1 (network %2, nodes %3-%4): the length &quot;%5&quot; is not above 0 m. Correct the length in the data table.</source>
        <translation>Tramo %1 (red %2, nudos %3-%4): la longitud &quot;%5&quot; no es mayor que 0 m. Corrija la longitud en la tabla de datos.</translation>
    </message>
    <message>
        <source>Pipe %1 (network %2, nodes %3-%4): the design flow &quot;%5&quot; is not above 0 L/s. Check the households it serves and the unit flow.</source>
        <translation>Tramo %1 (red %2, nudos %3-%4): el caudal de diseño &quot;%5&quot; no es mayor que 0 L/s. Verifique las viviendas que abastece y el caudal unitario.</translation>
    </message>
    <message>
        <source>Pipe %1 (network %2, nodes %3-%4): its diameter %5 in the results is not among the allowed diameters; run &quot;To Calculate&quot; again.</source>
        <translation>Tramo %1 (red %2, nudos %3-%4): su diámetro %5 en los resultados no está entre los diámetros permitidos; ejecute &quot;Calcular&quot; de nuevo.</translation>
    </message>
    <message>
        <source>Pipe %1 (network %2) does not continue the network from its first node %3; run &quot;To Calculate&quot; again.</source>
        <translation>El tramo %1 (red %2) no continúa la red desde su primer nudo %3; ejecute &quot;Calcular&quot; de nuevo.</translation>
    </message>
    <message>
        <source>Pipe %1 (network %2): node %3 is fed by more than one pipe of network %4; a branched network feeds every node from one pipe.</source>
        <translation>Tramo %1 (red %2): el nudo %3 es alimentado por más de un tramo de la red %4; una red ramificada alimenta cada nudo desde un solo tramo.</translation>
    </message>
    <message>
        <source>the solver stopped on an internal error. The rule design is unchanged.</source>
        <translation>el optimizador se detuvo por un error interno. El diseño por regla no cambia.</translation>
    </message>
    <message>
        <source>the solver reached its limit of steps before finding the cheapest design.</source>
        <translation>el optimizador alcanzó su límite de pasos antes de hallar el diseño más económico.</translation>
    </message>
    <message>
        <source>the solver ran out of time before finding the cheapest design.</source>
        <translation>el optimizador agotó su tiempo antes de hallar el diseño más económico.</translation>
    </message>
    <message>
        <source>no choice of the allowed diameters holds every node at the minimum pressure.</source>
        <translation>ninguna combinación de los diámetros permitidos mantiene todos los nudos en la presión mínima.</translation>
    </message>
    <message>
        <source>the costs of the catalogue leave no cheapest design.</source>
        <translation>los costos del catálogo no permiten un diseño más económico.</translation>
    </message>
    <message>
        <source>the solver found the problem numerically too difficult (code %1).</source>
        <translation>el optimizador encontró el problema numéricamente demasiado difícil (código %1).</translation>
    </message>
    <message>
        <source>the solver ended without a cheapest design.</source>
        <translation>el optimizador terminó sin un diseño más económico.</translation>
    </message>
    <message>
        <source>Network %1: the least-cost design could not be completed: %2</source>
        <translation>Red %1: no se pudo completar el diseño de costo mínimo: %2</translation>
    </message>
    <message>
        <source>%1 (network %2, %3 m)</source>
        <translation>%1 (red %2, %3 m)</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> y %1 más</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Least-cost design</source>
        <translation>Diseño de costo mínimo</translation>
    </message>
    <message>
        <source>Rule design cost</source>
        <translation>Costo del diseño por regla</translation>
    </message>
    <message>
        <source>Saving [%]</source>
        <translation>Ahorro [%]</translation>
    </message>
    <message>
        <source>Least-cost design: nodes</source>
        <translation>Diseño de costo mínimo: nudos</translation>
    </message>
    <message>
        <source>is not a text file</source>
        <translation>no es un archivo de texto</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>línea %1: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is out of range</source>
        <translation>&apos;%1&apos; está fuera de rango</translation>
    </message>
    <message>
        <source>has %1 lines; %2 are needed</source>
        <translation>tiene %1 líneas; se necesitan %2</translation>
    </message>
    <message>
        <source>Future Population</source>
        <translation>Población futura</translation>
    </message>
    <message>
        <source>People/Household</source>
        <translation>hab./vivienda</translation>
    </message>
    <message>
        <source>Max Hour Flow</source>
        <translation>Caudal máximo horario</translation>
    </message>
    <message>
        <source>L/S/Household</source>
        <translation>L/s/vivienda</translation>
    </message>
    <message>
        <source>BPB</source>
        <translation>CRP</translation>
    </message>
    <message>
        <source>HGL [m]= </source>
        <translation>LGH [m]= </translation>
    </message>
    <message>
        <source>Main pipeline files (*.bra)</source>
        <translation>Archivos de línea de conducción (*.bra)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>has %1 lines; 4 are needed</source>
        <translation>tiene %1 líneas; se necesitan 4</translation>
    </message>
    <message>
        <source>line %1 has %2 values; 8 are needed</source>
        <translation>la línea %1 tiene %2 valores; se necesitan 8</translation>
    </message>
    <message>
        <source>line %1 has %2 values; line 1 has %3</source>
        <translation>la línea %1 tiene %2 valores; la línea 1 tiene %3</translation>
    </message>
    <message>
        <source>has %1 lines; four lines a pipeline are needed</source>
        <translation>tiene %1 líneas; se necesitan cuatro líneas por tubería</translation>
    </message>
    <message>
        <source>line %1 has %2 values; line %3 has %4</source>
        <translation>la línea %1 tiene %2 valores; la línea %3 tiene %4</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Commas separated values (*.csv)</source>
        <translation>Valores separados por comas (*.csv)</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Planta</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Pipes design</source>
        <translation>Diseño de tramos</translation>
    </message>
    <message>
        <source>Nodes conditions</source>
        <translation>Condiciones de los nudos</translation>
    </message>
    <message>
        <source>Length (L)</source>
        <translation>Longitud (L)</translation>
    </message>
    <message>
        <source>meter</source>
        <translation>metro</translation>
    </message>
    <message>
        <source>Internal Diameter (ID)</source>
        <translation>Diámetro interior (DI)</translation>
    </message>
    <message>
        <source>milimeter</source>
        <translation>milímetro</translation>
    </message>
    <message>
        <source>Nominal Diameter (ND)</source>
        <translation>Diámetro nominal (DN)</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>pulgada</translation>
    </message>
    <message>
        <source>Working Pressure (P)</source>
        <translation>Presión de trabajo (P)</translation>
    </message>
    <message>
        <source>pounds per square inch</source>
        <translation>libras por pulgada cuadrada</translation>
    </message>
    <message>
        <source>Friction Head Loss (HF)</source>
        <translation>Pérdida de carga por fricción (HF)</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>meters per second</source>
        <translation>metros por segundo</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Caudal</translation>
    </message>
    <message>
        <source>liters per second</source>
        <translation>litros por segundo</translation>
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
    <message>
        <source>HTTP error %1 for %2</source>
        <translation>Error HTTP %1 en %2</translation>
    </message>
    <message>
        <source>The transfer of %1 ended before its end</source>
        <translation>La transferencia de %1 terminó antes de completarse</translation>
    </message>
    <message>
        <source>the HTTP library could not be initialised</source>
        <translation>no se pudo inicializar la biblioteca HTTP</translation>
    </message>
    <message>
        <source>%1 is larger than the %2 bytes expected</source>
        <translation>%1 es más grande que los %2 bytes esperados</translation>
    </message>
    <message>
        <source>%1: the listed stamp %2 is not a date</source>
        <translation>%1: la marca de fecha %2 de la lista no es una fecha</translation>
    </message>
    <message>
        <source>%1: installed, but its time could not be set: %2</source>
        <translation>%1: instalado, pero no se pudo ajustar su fecha y hora: %2</translation>
    </message>
    <message>
        <source>Fetching the update list from %1</source>
        <translation>Descargando la lista de actualizaciones de %1</translation>
    </message>
    <message>
        <source>The update list&apos;s signature is valid</source>
        <translation>La firma de la lista de actualizaciones es válida</translation>
    </message>
    <message>
        <source>%1: not installed: %2</source>
        <translation>%1: no instalado: %2</translation>
    </message>
    <message>
        <source>%1: not installed: the listed stamp %2 is not a date</source>
        <translation>%1: no instalado: la marca de fecha %2 de la lista no es una fecha</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Descargando %1</translation>
    </message>
    <message>
        <source>%1: the download failed: %2</source>
        <translation>%1: falló la descarga: %2</translation>
    </message>
    <message>
        <source>Verified %1</source>
        <translation>Verificado %1</translation>
    </message>
    <message>
        <source>Installed %1</source>
        <translation>Instalado %1</translation>
    </message>
    <message>
        <source>%1: could not be installed: %2</source>
        <translation>%1: no se pudo instalar: %2</translation>
    </message>
    <message>
        <source>The installation was not confirmed</source>
        <translation>No se confirmó la instalación</translation>
    </message>
    <message>
        <source>Every program is up to date</source>
        <translation>Todos los programas están actualizados</translation>
    </message>
    <message>
        <source>Some updates could not be installed</source>
        <translation>Algunas actualizaciones no se pudieron instalar</translation>
    </message>
    <message>
        <source>No update was installed</source>
        <translation>No se instaló ninguna actualización</translation>
    </message>
    <message>
        <source>The updater&apos;s own folder cannot be found: %1</source>
        <translation>No se encuentra la carpeta del propio actualizador: %1</translation>
    </message>
    <message>
        <source>pkexec was not found, so the updates cannot be installed with administrator rights; nothing was updated and no program was closed. Install the polkit package that provides pkexec, or have an administrator run &quot;velmora update install&quot;.</source>
        <translation>No se encontró pkexec, por lo que las actualizaciones no se pueden instalar con permisos de administrador; no se actualizó nada y no se cerró ningún programa. Instale el paquete de polkit que provee pkexec, o pida a un administrador que ejecute &quot;velmora update install&quot;.</translation>
    </message>
    <message>
        <source>libsodium could not be initialised</source>
        <translation>no se pudo inicializar libsodium</translation>
    </message>
</context>
<context>
    <name>Marulet</name>
    <message>
        <source>Calculating</source>
        <translation>Calculando</translation>
    </message>
    <message>
        <source>All the piping data must be entered!</source>
        <translation>¡Debe ingresar todos los datos de las tuberías!</translation>
    </message>
    <message>
        <source>Do you want to delete the nodes in red? If so, all the data will be reinitiated</source>
        <translation>¿Desea eliminar los nudos en rojo? Si lo hace, se reiniciarán todos los datos</translation>
    </message>
    <message>
        <source>Enter the project name</source>
        <translation>Ingrese el nombre del proyecto</translation>
    </message>
    <message>
        <source>Do you want to save the changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Do you want to reset the options to the original conditions? If yes all the changes will be lost</source>
        <translation>¿Desea restablecer las opciones a sus valores originales? Si responde que sí, se perderán todos los cambios</translation>
    </message>
    <message>
        <source>not saved</source>
        <translation>no se guardó</translation>
    </message>
    <message>
        <source>There is no complete calculation to export. Press &quot;To Calculate&quot; first.</source>
        <translation>No hay un cálculo completo que exportar. Pulse primero &quot;Calcular&quot;.</translation>
    </message>
    <message>
        <source>Profile from node %1 to its outlet</source>
        <translation>Perfil desde el nudo %1 hasta su descarga</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in pipes #%2</source>
        <translation>&quot;%1&quot; en los tramos N.º %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in pipe #%2</source>
        <translation>&quot;%1&quot; en el tramo N.º %2</translation>
    </message>
    <message>
        <source>Materials with no line in manning.dat (Settings, Options, Manning coefficients): %1</source>
        <translation>Materiales sin línea en manning.dat (Configuración, Opciones, Coeficientes de Manning): %1</translation>
    </message>
    <message>
        <source>The length of pipe #%1 is 0: its slope cannot be calculated</source>
        <translation>La longitud del tramo N.º %1 es 0: no se puede calcular su pendiente</translation>
    </message>
    <message>
        <source>The pipe table has changed since the last calculation: calculate the network again</source>
        <translation>La tabla de tramos cambió desde el último cálculo: calcule la red nuevamente</translation>
    </message>
    <message>
        <source>The network cannot be calculated: the flow of pipes #%1 does not reach an outlet node (a closed loop or no outlet)</source>
        <translation>No se puede calcular la red: el caudal de los tramos N.º %1 no llega a un nudo de descarga (un circuito cerrado o sin descarga)</translation>
    </message>
    <message>
        <source>The population of pipe #%1 (%2) is outside the range 0 to 65535 that a section can hold</source>
        <translation>La población del tramo N.º %1 (%2) está fuera del rango de 0 a 65535 que admite un tramo</translation>
    </message>
    <message>
        <source>It is not possible to calculate with the current data in pipe #%1</source>
        <translation>No es posible calcular con los datos actuales en el tramo N.º %1</translation>
    </message>
    <message>
        <source>The Manning coefficient of pipe #%1 is 0: the velocity cannot be calculated</source>
        <translation>El coeficiente de Manning del tramo N.º %1 es 0: no se puede calcular la velocidad</translation>
    </message>
    <message>
        <source>Trench Level [m]= %1</source>
        <translation>Cota de fondo [m]= %1</translation>
    </message>
    <message>
        <source>Trench Depth [m]= %1</source>
        <translation>Profundidad de zanja [m]= %1</translation>
    </message>
    <message>
        <source>Diameter [%1]= %2</source>
        <translation>Diámetro [%1]= %2</translation>
    </message>
    <message>
        <source>the drawing has %1 lines; every pipeline takes five lines</source>
        <translation>el dibujo tiene %1 líneas; cada tubería ocupa cinco líneas</translation>
    </message>
    <message>
        <source>pipeline %1 (lines %2 to %3) has lists of different lengths</source>
        <translation>la tubería %1 (líneas %2 a %3) tiene listas de distinta longitud</translation>
    </message>
    <message>
        <source>line %1: the coordinate &quot;%2&quot; is not a whole number</source>
        <translation>línea %1: la coordenada &quot;%2&quot; no es un número entero</translation>
    </message>
    <message>
        <source>Main pipeline files (*.sew)</source>
        <translation>Archivos de tubería principal (*.sew)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>line %1 has %2 fields; a pipe has at most %3</source>
        <translation>la línea %1 tiene %2 campos; un tramo tiene como máximo %3</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>expected %1 lines with one number each, found %2 lines</source>
        <translation>se esperaban %1 líneas con un número cada una; se encontraron %2 líneas</translation>
    </message>
    <message>
        <source>line %1 &quot;%2&quot; is not a number</source>
        <translation>la línea %1 &quot;%2&quot; no es un número</translation>
    </message>
    <message>
        <source>the pipe catalogue is missing</source>
        <translation>falta el catálogo de tuberías</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Libro de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>Commas separated values (*.csv)</source>
        <translation>Valores separados por comas (*.csv)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Plan</source>
        <translation>Planta</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Future situation</source>
        <translation>Situación futura</translation>
    </message>
    <message>
        <source>Current situation</source>
        <translation>Situación actual</translation>
    </message>
    <message>
        <source>SWMM input file (*.inp)</source>
        <translation>Archivo de entrada de SWMM (*.inp)</translation>
    </message>
    <message>
        <source>The results are out of date: the data changed after the last calculation. Press &quot;To Calculate&quot; again before exporting.</source>
        <translation>Los resultados no están actualizados: los datos cambiaron después del último cálculo. Pulse nuevamente &quot;Calcular&quot; antes de exportar.</translation>
    </message>
    <message>
        <source>The results table does not hold the flows of the last calculation. Press &quot;To Calculate&quot; again before exporting.</source>
        <translation>La tabla de resultados no contiene los caudales del último cálculo. Pulse nuevamente &quot;Calcular&quot; antes de exportar.</translation>
    </message>
    <message>
        <source>manhole</source>
        <translation>pozo de visita</translation>
    </message>
    <message>
        <source>pipe</source>
        <translation>tramo</translation>
    </message>
    <message>
        <source>The manhole &apos;%1&apos; is named like the %2 inlet of manhole &apos;%3&apos;: rename it.</source>
        <translation>El pozo de visita &apos;%1&apos; tiene el mismo nombre que la entrada %2 del pozo de visita &apos;%3&apos;: cámbiele el nombre.</translation>
    </message>
    <message>
        <source>Nodes with one inlet and more than one oulet: %1</source>
        <translation>Nudos con una entrada y más de una salida: %1</translation>
    </message>
    <message>
        <source>Pipes with incomplete Data: %1</source>
        <translation>Tramos con datos incompletos: %1</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>%1 row of the pasted text was not pasted: the table holds at most %2 rows.</source>
        <translation>%1 fila del texto pegado no se pegó: la tabla admite como máximo %2 filas.</translation>
    </message>
    <message>
        <source>%1 rows of the pasted text were not pasted: the table holds at most %2 rows.</source>
        <translation>%1 filas del texto pegado no se pegaron: la tabla admite como máximo %2 filas.</translation>
    </message>
    <message>
        <source>%1 column of the pasted text lies beyond the table&apos;s last column and were not pasted.</source>
        <translation>%1 columna del texto pegado queda fuera de la última columna de la tabla y no se pegó.</translation>
    </message>
    <message>
        <source>%1 columns of the pasted text lie beyond the table&apos;s last column and were not pasted.</source>
        <translation>%1 columnas del texto pegado quedan fuera de la última columna de la tabla y no se pegaron.</translation>
    </message>
    <message>
        <source>Would you like to save the changes?</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>AVISO</source>
        <translation>AVISO</translation>
    </message>
    <message>
        <source>%1 is not a valid floating point value</source>
        <translation>%1 no es un número decimal válido</translation>
    </message>
    <message>
        <source>%1 is not a valid integer value</source>
        <translation>%1 no es un número entero válido</translation>
    </message>
</context>
<context>
    <name>Plan</name>
    <message>
        <source>Screen X:Y=</source>
        <translation>Pantalla X:Y=</translation>
    </message>
    <message>
        <source>The triangulation takes at most %1 points; this plan has more.</source>
        <translation>La triangulación admite como máximo %1 puntos; esta planta tiene más.</translation>
    </message>
    <message>
        <source>INCIRCUM - F - Points are coincident !!</source>
        <translation>INCIRCUM - F - ¡¡Los puntos coinciden!!</translation>
    </message>
</context>
<context>
    <name>PlanTools</name>
    <message>
        <source>Set Pipelines</source>
        <translation>Trazar tuberías</translation>
    </message>
    <message>
        <source>Delete Sections</source>
        <translation>Eliminar tramos</translation>
    </message>
    <message>
        <source>Original Cursor</source>
        <translation>Cursor original</translation>
    </message>
    <message>
        <source>Install a Break Pressure Box</source>
        <translation>Instalar una cámara rompe presión</translation>
    </message>
    <message>
        <source>Delete a Break Pressure Box</source>
        <translation>Eliminar una cámara rompe presión</translation>
    </message>
    <message>
        <source>Nodes Motion</source>
        <translation>Mover por nudos</translation>
    </message>
    <message>
        <source>Free Motion</source>
        <translation>Movimiento libre</translation>
    </message>
    <message>
        <source>Turn On/Off Contour Lines</source>
        <translation>Mostrar/ocultar curvas de nivel</translation>
    </message>
    <message>
        <source>Survey Book Sheet</source>
        <translation>Hoja de la libreta topográfica</translation>
    </message>
    <message>
        <source>Change Direction of the Flow</source>
        <translation>Cambiar el sentido del flujo</translation>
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
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>%1, columns %2 of %3</source>
        <translation>%1, columnas %2 de %3</translation>
    </message>
    <message>
        <source>%1 (continued), columns %2 of %3</source>
        <translation>%1 (continuación), columnas %2 de %3</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <translation>%1 (continuación)</translation>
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
    <message>
        <source>Downloading Updater</source>
        <translation>Descargando el actualizador</translation>
    </message>
</context>
<context>
    <name>Survey</name>
    <message>
        <source>Show Planimetry Columns</source>
        <translation>Mostrar columnas de planimetría</translation>
    </message>
    <message>
        <source>Hide Planimetry Columns</source>
        <translation>Ocultar columnas de planimetría</translation>
    </message>
    <message>
        <source>Total coordinates</source>
        <translation>Coordenadas totales</translation>
    </message>
    <message>
        <source>Survey Book</source>
        <translation>Libreta topográfica</translation>
    </message>
    <message>
        <source>Length Factor</source>
        <translation>Factor de longitud</translation>
    </message>
    <message>
        <source>Initial Elevation [M]=</source>
        <translation>Cota inicial [m]=</translation>
    </message>
    <message>
        <source>Open a Survey Book File</source>
        <translation>Abrir un archivo de libreta topográfica</translation>
    </message>
    <message>
        <source>Save Survey Book</source>
        <translation>Guardar la libreta topográfica</translation>
    </message>
    <message>
        <source>Save as Excel</source>
        <translation>Guardar como Excel</translation>
    </message>
    <message>
        <source>Export Data to Data/Drawing Tab</source>
        <translation>Exportar los datos a la pestaña Datos/Dibujo</translation>
    </message>
    <message>
        <source>Do you want to save the changes</source>
        <translation>¿Desea guardar los cambios?</translation>
    </message>
</context>
<context>
    <name>Table</name>
    <message>
        <source>Pipe #</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nudo</translation>
    </message>
    <message>
        <source>From #</source>
        <translation>De</translation>
    </message>
    <message>
        <source>To #</source>
        <translation>A</translation>
    </message>
    <message>
        <source>In Pipe</source>
        <translation>En el tramo</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Caudal</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Cota</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradiente</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Presión</translation>
    </message>
    <message>
        <source>Node #</source>
        <translation>Nudo</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>To</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Length [m]</source>
        <translation>Longitud [m]</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Diámetro</translation>
    </message>
    <message>
        <source>Segment [m]</source>
        <translation>Segmento [m]</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Costo</translation>
    </message>
    <message>
        <source>Hydraulic Gradient Line</source>
        <translation>Línea de gradiente hidráulica</translation>
    </message>
    <message>
        <source>Residual Pressure</source>
        <translation>Presión residual</translation>
    </message>
    <message>
        <source>Stadia Wires</source>
        <translation>Hilos estadimétricos</translation>
    </message>
    <message>
        <source>Lower</source>
        <translation>Inferior</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Upper</source>
        <translation>Superior</translation>
    </message>
    <message>
        <source>Zenith</source>
        <translation>Cenital</translation>
    </message>
    <message>
        <source>Deg</source>
        <translation>Grad</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Mín.</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>Seg</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message>
        <source>H.I.</source>
        <translation>A.I.</translation>
    </message>
    <message>
        <source>Households</source>
        <translation>Viviendas</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distancia</translation>
    </message>
    <message>
        <source>Partial Coordinates</source>
        <translation>Coordenadas parciales</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Total Coordinates</source>
        <translation>Coordenadas totales</translation>
    </message>
    <message>
        <source>Total coordinates - From</source>
        <translation>Coordenadas totales - Desde</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Total coordinates - to</source>
        <translation>Coordenadas totales - Hasta</translation>
    </message>
    <message>
        <source>Instantaneous</source>
        <translation>Instantáneo</translation>
    </message>
    <message>
        <source>For designing</source>
        <translation>De diseño</translation>
    </message>
    <message>
        <source>HWC</source>
        <translation>C de H-W</translation>
    </message>
    <message>
        <source>Hf</source>
        <translation>Hf</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Node Elevation</source>
        <translation>Cota del nudo</translation>
    </message>
    <message>
        <source># of HH</source>
        <translation>N.º viv.</translation>
    </message>
    <message>
        <source>Network #</source>
        <translation>N.º red</translation>
    </message>
    <message>
        <source>In Node</source>
        <translation>En el nudo</translation>
    </message>
    <message>
        <source>For design</source>
        <translation>De diseño</translation>
    </message>
    <message>
        <source>Diameter [&quot;]</source>
        <translation>Diámetro [&quot;]</translation>
    </message>
    <message>
        <source>Diameter [mm]</source>
        <translation>Diámetro [mm]</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Manning Coefficient</source>
        <translation>Coeficiente de Manning</translation>
    </message>
    <message>
        <source>Infiltration rate L/D/M</source>
        <translation>Tasa de infiltración L/D/M</translation>
    </message>
    <message>
        <source>LEN [M]</source>
        <translation>LONG. [m]</translation>
    </message>
    <message>
        <source>Ground Elev.</source>
        <translation>Cota terreno</translation>
    </message>
    <message>
        <source>Mate- rial</source>
        <translation>Mate- rial</translation>
    </message>
    <message>
        <source>Pipe Elevation</source>
        <translation>Cota de la tubería</translation>
    </message>
    <message>
        <source>LEN [m]</source>
        <translation>LONG. [m]</translation>
    </message>
    <message>
        <source>Popula- tion</source>
        <translation>Pobla- ción</translation>
    </message>
    <message>
        <source>Harmond F.</source>
        <translation>F. Harmon</translation>
    </message>
    <message>
        <source>Flow [L/s]</source>
        <translation>Caudal [L/s]</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Manning C</source>
        <translation>n Manning</translation>
    </message>
    <message>
        <source>Inf. rate[L/D/M]</source>
        <translation>Tasa inf. [L/D/M]</translation>
    </message>
    <message>
        <source>Slope %</source>
        <translation>Pendiente %</translation>
    </message>
    <message>
        <source>V [M/s]</source>
        <translation>V [m/s]</translation>
    </message>
    <message>
        <source>Hydraulic R</source>
        <translation>Radio hidráulico</translation>
    </message>
    <message>
        <source>Draft [M]</source>
        <translation>Tirante [m]</translation>
    </message>
    <message>
        <source>Tractive F</source>
        <translation>Fuerza tractiva</translation>
    </message>
    <message>
        <source>Avg</source>
        <translation>Prom.</translation>
    </message>
    <message>
        <source>HH</source>
        <translation>Viv.</translation>
    </message>
    <message>
        <source>Infiltrated</source>
        <translation>Infiltración</translation>
    </message>
    <message>
        <source>Illegal C</source>
        <translation>Conex. ilícitas</translation>
    </message>
    <message>
        <source>In section</source>
        <translation>En el tramo</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>No</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Partial</source>
        <translation>Parcial</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Clase</translation>
    </message>
    <message>
        <source>Nominal [in]</source>
        <translation>Nominal [pulg]</translation>
    </message>
    <message>
        <source>Outside [mm]</source>
        <translation>Exterior [mm]</translation>
    </message>
    <message>
        <source>Internal [mm]</source>
        <translation>Interior [mm]</translation>
    </message>
    <message>
        <source>Cost per m</source>
        <translation>Costo por m</translation>
    </message>
    <message>
        <source>Nominal [mm]</source>
        <translation>Nominal [mm]</translation>
    </message>
    <message>
        <source>Quantity measured</source>
        <translation>Magnitud medida</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Símbolo</translation>
    </message>
    <message>
        <source>Community</source>
        <translation>Comunidad</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Idx</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Componente</translation>
    </message>
    <message>
        <source>Pipes</source>
        <translation>Tuberías</translation>
    </message>
    <message>
        <source>No HH connections</source>
        <translation>N.º de conexiones domiciliarias</translation>
    </message>
    <message>
        <source>Materials</source>
        <translation>Materiales</translation>
    </message>
    <message>
        <source>Skilled Labor</source>
        <translation>Mano de obra calificada</translation>
    </message>
    <message>
        <source>Unskilled Labor</source>
        <translation>Mano de obra no calificada</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>U.P.</source>
        <translation>P.U.</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Main Pipeline</source>
        <translation>Línea de conducción</translation>
    </message>
    <message>
        <source>Distribution Network</source>
        <translation>Red de distribución</translation>
    </message>
    <message>
        <source>Unit Price</source>
        <translation>Precio unitario</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Requested</source>
        <translation>Solicitado</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Material/component</source>
        <translation>Material/componente</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Internal trips</source>
        <translation>Viajes internos</translation>
    </message>
    <message>
        <source>External trips</source>
        <translation>Viajes externos</translation>
    </message>
    <message>
        <source>Cement</source>
        <translation>Cemento</translation>
    </message>
    <message>
        <source>Sack</source>
        <translation>Bolsa</translation>
    </message>
    <message>
        <source>Boulders</source>
        <translation>Piedra grande</translation>
    </message>
    <message>
        <source>Gravel</source>
        <translation>Grava</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Arena</translation>
    </message>
    <message>
        <source>Steel bars, timber, etc.</source>
        <translation>Varillas de acero, madera, etc.</translation>
    </message>
    <message>
        <source>Specifications</source>
        <translation>Especificaciones</translation>
    </message>
    <message>
        <source>Percentage</source>
        <translation>Porcentaje</translation>
    </message>
    <message>
        <source>Labor</source>
        <translation>Mano de obra</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Skilled</source>
        <translation>Calificada</translation>
    </message>
    <message>
        <source>Unskilled</source>
        <translation>No calificada</translation>
    </message>
    <message>
        <source>[inches]</source>
        <translation>[pulg]</translation>
    </message>
    <message>
        <source>[days/unit]</source>
        <translation>[días/unidad]</translation>
    </message>
    <message>
        <source>Elbows</source>
        <translation>Codos</translation>
    </message>
    <message>
        <source>Valves</source>
        <translation>Válvulas</translation>
    </message>
    <message>
        <source>Tees</source>
        <translation>Tees</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Inlet</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>Outlet</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Benefit</source>
        <translation>Beneficio</translation>
    </message>
    <message>
        <source>Days worked per paid day</source>
        <translation>Días trabajados por día pagado</translation>
    </message>
    <message>
        <source>Days per month</source>
        <translation>Días por mes</translation>
    </message>
    <message>
        <source>Days per year</source>
        <translation>Días por año</translation>
    </message>
    <message>
        <source>Share of the year</source>
        <translation>Fracción del año</translation>
    </message>
    <message>
        <source>Funding</source>
        <translation>Financiamiento</translation>
    </message>
    <message>
        <source>Requested [%]</source>
        <translation>Solicitado [%]</translation>
    </message>
    <message>
        <source>Community [%]</source>
        <translation>Comunidad [%]</translation>
    </message>
    <message>
        <source>Designing Period</source>
        <translation>Período de diseño</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Años</translation>
    </message>
    <message>
        <source>Annual Growth Rate</source>
        <translation>Tasa de crecimiento anual</translation>
    </message>
    <message>
        <source>Daily Usage</source>
        <translation>Dotación diaria</translation>
    </message>
    <message>
        <source>L/capita/day</source>
        <translation>L/hab/día</translation>
    </message>
    <message>
        <source>Contribution to the Flow</source>
        <translation>Coeficiente de retorno</translation>
    </message>
    <message>
        <source>Illegal Connections Q</source>
        <translation>Q por conexiones ilícitas</translation>
    </message>
    <message>
        <source>Infiltration Q/Manhole</source>
        <translation>Q de infiltración por pozo</translation>
    </message>
    <message>
        <source>L/day</source>
        <translation>L/día</translation>
    </message>
    <message>
        <source>Min Slope</source>
        <translation>Pendiente mínima</translation>
    </message>
    <message>
        <source>Trench Depth</source>
        <translation>Profundidad de zanja</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Metro</translation>
    </message>
    <message>
        <source>Tractive Force</source>
        <translation>Fuerza tractiva</translation>
    </message>
    <message>
        <source>Others [%]</source>
        <translation>Otros [%]</translation>
    </message>
    <message>
        <source>Nominal Diameter [in]</source>
        <translation>Diámetro nominal [pulg]</translation>
    </message>
    <message>
        <source>Nominal Diameter [mm]</source>
        <translation>Diámetro nominal [mm]</translation>
    </message>
    <message>
        <source>Internal Diameter [in]</source>
        <translation>Diámetro interior [pulg]</translation>
    </message>
</context>
<context>
    <name>Tosquin</name>
    <message>
        <source>The data has been changed! Would you like to save the changes?</source>
        <translation>¡Los datos cambiaron! ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>The conditions do not allow a design by deafault. Do you want to continue?</source>
        <translation>Las condiciones no permiten un diseño predeterminado. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>HGL underground in X: </source>
        <translation>LGH bajo el terreno en X: </translation>
    </message>
    <message>
        <source>The BPB can not be installed at this point. To do so, first delete the predetermined diameter installed far away from this point!</source>
        <translation>No se puede instalar la CRP en este punto. Para hacerlo, elimine primero el diámetro predeterminado instalado lejos de este punto.</translation>
    </message>
    <message>
        <source>This option will delete all the conditions added by the user. Do you want to restart the design?</source>
        <translation>Esta opción elimina todas las condiciones agregadas por el usuario. ¿Desea reiniciar el diseño?</translation>
    </message>
    <message>
        <source>The number of stations should be greater than two</source>
        <translation>El número de estaciones debe ser mayor que dos</translation>
    </message>
    <message>
        <source>Enter the project name and the flow.</source>
        <translation>Ingrese el nombre del proyecto y el caudal.</translation>
    </message>
    <message>
        <source>Enter the project name.</source>
        <translation>Ingrese el nombre del proyecto.</translation>
    </message>
    <message>
        <source>Enter the flow.</source>
        <translation>Ingrese el caudal.</translation>
    </message>
    <message>
        <source>Number of stations should be greater than two</source>
        <translation>El número de estaciones debe ser mayor que dos</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>No se guardó</translation>
    </message>
    <message>
        <source>The spreadsheet cannot be written over the project&apos;s own files. Choose another name.</source>
        <translation>La planilla no se puede escribir sobre los archivos del propio proyecto. Elija otro nombre.</translation>
    </message>
    <message>
        <source>Invalid data: the %1 &apos;%2&apos; is not a number.</source>
        <translation>Datos no válidos: el valor de %1 &apos;%2&apos; no es un número.</translation>
    </message>
    <message>
        <source>HWC of the working pressure %1</source>
        <translation>coeficiente de Hazen-Williams (C) de la presión de trabajo %1</translation>
    </message>
    <message>
        <source>internal diameter of %1 / %2</source>
        <translation>diámetro interior de %1 / %2</translation>
    </message>
    <message>
        <source>Invalid data: &quot;pipes.csv&quot; has no diameter of the pressure for first instance design (%1).</source>
        <translation>Datos no válidos: &quot;pipes.csv&quot; no tiene ningún diámetro de la presión para el diseño en primera instancia (%1).</translation>
    </message>
    <message>
        <source>internal diameter</source>
        <translation>diámetro interior</translation>
    </message>
    <message>
        <source>nominal diameter</source>
        <translation>diámetro nominal</translation>
    </message>
    <message>
        <source>Invalid data: the diameters of the pressure for first instance design must be listed in &quot;pipes.csv&quot; from the smallest up.</source>
        <translation>Datos no válidos: los diámetros de la presión para el diseño en primera instancia deben figurar en &quot;pipes.csv&quot; de menor a mayor.</translation>
    </message>
    <message>
        <source>Invalid data: the design pressure &apos;%1&apos; of the working pressure %2 is not a whole number.</source>
        <translation>Datos no válidos: la presión de diseño &apos;%1&apos; de la presión de trabajo %2 no es un número entero.</translation>
    </message>
    <message>
        <source>Section %1 cannot be designed: from %2 m on the static pressure exceeds the highest pressure class (%3 m). Place a break pressure box upstream of that point.</source>
        <translation>No se puede diseñar el tramo %1: a partir de %2 m la presión estática supera la clase de tubería más alta (%3 m). Coloque una cámara rompe presión aguas arriba de ese punto.</translation>
    </message>
    <message>
        <source>Invalid data: the smaller diameter %1 has no pressure class number %2; every diameter must offer the same classes in the same order.</source>
        <translation>Datos no válidos: el diámetro menor %1 no tiene la clase de tubería número %2; todos los diámetros deben ofrecer las mismas clases en el mismo orden.</translation>
    </message>
    <message>
        <source>Invalid data: the predetermined diameter %1 has no pressure class number %2; every diameter must offer the same classes in the same order.</source>
        <translation>Datos no válidos: el diámetro predeterminado %1 no tiene la clase de tubería número %2; todos los diámetros deben ofrecer las mismas clases en el mismo orden.</translation>
    </message>
    <message>
        <source>Invalid data: the larger diameter %1 has no pressure class number %2; every diameter must offer the same classes in the same order.</source>
        <translation>Datos no válidos: el diámetro mayor %1 no tiene la clase de tubería número %2; todos los diámetros deben ofrecer las mismas clases en el mismo orden.</translation>
    </message>
    <message>
        <source>Invalid data: the predetermined section from %1 to %2 asks for the working pressure &apos;%3&apos;, which the catalogue does not offer for the diameter %4.</source>
        <translation>Datos no válidos: el tramo predeterminado de %1 a %2 pide la presión de trabajo &apos;%3&apos;, que el catálogo no ofrece para el diámetro %4.</translation>
    </message>
    <message>
        <source>Invalid data: the diameters %1 and %2 are not both in the pressure for first instance design.</source>
        <translation>Datos no válidos: los diámetros %1 y %2 no están ambos en la presión para el diseño en primera instancia.</translation>
    </message>
    <message>
        <source>Invalid data: the diameter %1 has no pressure class in the catalogue and the pressure table.</source>
        <translation>Datos no válidos: el diámetro %1 no tiene ninguna clase de tubería en el catálogo y la tabla de presiones.</translation>
    </message>
    <message>
        <source>Invalid data: the predetermined diameter %1 of section %2 has no pressure class in the catalogue.</source>
        <translation>Datos no válidos: el diámetro predeterminado %1 del tramo %2 no tiene ninguna clase de tubería en el catálogo.</translation>
    </message>
    <message>
        <source>Section %1: the predetermined diameter %2 is smaller than the minimun diameter %3. Choose another one in Insert-&gt;Diameter or allow smaller diameters in Options-&gt;Minimun Diameter menu</source>
        <translation>Tramo %1: el diámetro predeterminado %2 es menor que el diámetro mínimo %3. Elija otro en Insertar-&gt;Diámetro o permita diámetros menores en el menú Opciones-&gt;Diámetro mínimo</translation>
    </message>
    <message>
        <source>Section %1 cannot be designed: it is too short (%2 m after the predetermined diameter).</source>
        <translation>No se puede diseñar el tramo %1: es demasiado corto (%2 m después del diámetro predeterminado).</translation>
    </message>
    <message>
        <source>Section %1 cannot be designed: its end is not lower than its start by more than the residual pressure (available head %2 m).</source>
        <translation>No se puede diseñar el tramo %1: su final no está más bajo que su inicio en más que la presión residual (carga disponible %2 m).</translation>
    </message>
    <message>
        <source>Section %1 cannot be designed: the stretch from %2 to %3 m would carry the working pressure %4 (design pressure %5 m) while its static pressure reaches %6 m. Check the predetermined sections and the pressure classes.</source>
        <translation>No se puede diseñar el tramo %1: el subtramo de %2 a %3 m llevaría la presión de trabajo %4 (presión de diseño %5 m) mientras su presión estática llega a %6 m. Verifique los tramos predeterminados y las clases de tubería.</translation>
    </message>
    <message>
        <source>Section %1 cannot be designed: it needs a diameter larger than the largest of the catalogue (equivalent diameter %2 mm).</source>
        <translation>No se puede diseñar el tramo %1: necesita un diámetro mayor que el mayor del catálogo (diámetro equivalente %2 mm).</translation>
    </message>
    <message>
        <source>Section %1 cannot be designed: it needs a diameter smaller than the smallest of the catalogue (equivalent diameter %2 mm).</source>
        <translation>No se puede diseñar el tramo %1: necesita un diámetro menor que el menor del catálogo (diámetro equivalente %2 mm).</translation>
    </message>
    <message>
        <source>Invalid data: the flow must not be negative.</source>
        <translation>Datos no válidos: el caudal no debe ser negativo.</translation>
    </message>
    <message>
        <source>Invalid data: the section list does not hold the ends of every section.</source>
        <translation>Datos no válidos: la lista de tramos no contiene los extremos de todos los tramos.</translation>
    </message>
    <message>
        <source>Cost $=%1</source>
        <translation>Costo $=%1</translation>
    </message>
    <message>
        <source>The design demands a smaller diameter than the minimun specified. Allow smaller diameters in Options-&gt;Minimun Diameter menu</source>
        <translation>El diseño exige un diámetro menor que el mínimo especificado. Permita diámetros menores en el menú Opciones-&gt;Diámetro mínimo</translation>
    </message>
    <message>
        <source>Acc Dist [%1]</source>
        <translation>Dist. acum. [%1]</translation>
    </message>
    <message>
        <source>Elev [%1]</source>
        <translation>Cota [%1]</translation>
    </message>
    <message>
        <source>Dist. [%1]</source>
        <translation>Long. [%1]</translation>
    </message>
    <message>
        <source>ID [%1]</source>
        <translation>DI [%1]</translation>
    </message>
    <message>
        <source>ND [%1]</source>
        <translation>DN [%1]</translation>
    </message>
    <message>
        <source>P [%1]</source>
        <translation>P [%1]</translation>
    </message>
    <message>
        <source>Hf [%1]</source>
        <translation>Hf [%1]</translation>
    </message>
    <message>
        <source>V [%1]</source>
        <translation>V [%1]</translation>
    </message>
    <message>
        <source>From Elev [%1]</source>
        <translation>Cota inicial [%1]</translation>
    </message>
    <message>
        <source>To Elev [%1]</source>
        <translation>Cota final [%1]</translation>
    </message>
    <message>
        <source>From P [%1]</source>
        <translation>P inicial [%1]</translation>
    </message>
    <message>
        <source>To P [%1]</source>
        <translation>P final [%1]</translation>
    </message>
    <message>
        <source>From Accum D [%1]</source>
        <translation>Desde dist. acum. [%1]</translation>
    </message>
    <message>
        <source>To Accum D [%1]</source>
        <translation>Hasta dist. acum. [%1]</translation>
    </message>
    <message>
        <source>Nom Diameter [%1]</source>
        <translation>Diám. nominal [%1]</translation>
    </message>
    <message>
        <source>From x [%1]</source>
        <translation>Desde x [%1]</translation>
    </message>
    <message>
        <source>To x [%1]</source>
        <translation>Hasta x [%1]</translation>
    </message>
    <message>
        <source>Working Pressure [%1]</source>
        <translation>Presión de trabajo [%1]</translation>
    </message>
    <message>
        <source>Designing P [%1]</source>
        <translation>P de diseño [%1]</translation>
    </message>
    <message>
        <source>From HGL</source>
        <translation>LGH inicial</translation>
    </message>
    <message>
        <source>To HGL</source>
        <translation>LGH final</translation>
    </message>
    <message>
        <source>BPB</source>
        <translation>CRP</translation>
    </message>
    <message>
        <source>Section %1 ---</source>
        <translation>Tramo %1 ---</translation>
    </message>
    <message>
        <source>There is no complete design to export. The line is designed when the &quot;Main Pipeline&quot; tab is shown; a design that stopped cannot be exported.</source>
        <translation>No hay ningún diseño completo para exportar. La línea se diseña al mostrar la pestaña &quot;Línea de conducción&quot;; un diseño que se detuvo no se puede exportar.</translation>
    </message>
    <message>
        <source>The design is out of date: the data changed after it was made. Show the &quot;Main Pipeline&quot; tab to design the line again before exporting.</source>
        <translation>El diseño está desactualizado: los datos cambiaron después de hacerlo. Muestre la pestaña &quot;Línea de conducción&quot; para diseñar la línea de nuevo antes de exportar.</translation>
    </message>
    <message>
        <source>The stretch from %1 to %2 has no internal diameter or Hazen-Williams coefficient: design the line again.</source>
        <translation>El subtramo de %1 a %2 no tiene diámetro interior ni coeficiente de Hazen-Williams: diseñe la línea de nuevo.</translation>
    </message>
    <message>
        <source>The design has no stretch to export.</source>
        <translation>El diseño no tiene ningún subtramo para exportar.</translation>
    </message>
    <message>
        <source>EPANET input file (*.inp)|*.inp</source>
        <translation>Archivo de entrada de EPANET (*.inp)|*.inp</translation>
    </message>
    <message>
        <source>Dynamic pressure=%1 %2</source>
        <translation>Presión dinámica=%1 %2</translation>
    </message>
    <message>
        <source>Static pressure=%1 m</source>
        <translation>Presión estática=%1 m</translation>
    </message>
    <message>
        <source>incomplete data</source>
        <translation>datos incompletos</translation>
    </message>
    <message>
        <source>Final accumulated distance &gt; BPB station. Correct the data</source>
        <translation>Distancia acumulada final &gt; estación de la CRP. Corrija los datos</translation>
    </message>
    <message>
        <source>Station %1: the accumulated distance &apos;%2&apos; is not a number. Correct the station table.</source>
        <translation>Estación %1: la distancia acumulada &apos;%2&apos; no es un número. Corrija la tabla de estaciones.</translation>
    </message>
    <message>
        <source>Station %1: the elevation &apos;%2&apos; is not a number. Correct the station table.</source>
        <translation>Estación %1: la cota &apos;%2&apos; no es un número. Corrija la tabla de estaciones.</translation>
    </message>
    <message>
        <source>review the values for accumulated distance or elevation for %1and %2, are the same</source>
        <translation>revise los valores de distancia acumulada o cota de %1 y %2: son iguales</translation>
    </message>
    <message>
        <source>Review the separators or the characters! you should use only numbers and &quot;.&quot; decimal separator. Do not use thousands separator</source>
        <translation>¡Revise los separadores o los caracteres! Use solo números y el punto &quot;.&quot; como separador decimal. No use separador de miles</translation>
    </message>
    <message>
        <source>a project file needs at least 4 lines, it has %1</source>
        <translation>un archivo de proyecto necesita al menos 4 líneas, tiene %1</translation>
    </message>
    <message>
        <source>line %1: the number of stations &apos;%2&apos; is not a whole number above 0</source>
        <translation>línea %1: el número de estaciones &apos;%2&apos; no es un número entero mayor que 0</translation>
    </message>
    <message>
        <source>line %1: the flow &apos;%2&apos; is not a number</source>
        <translation>línea %1: el caudal &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>line %1: the residual pressure &apos;%2&apos; is not a number</source>
        <translation>línea %1: la presión residual &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>%1 stations need %2 lines, the file has %3</source>
        <translation>%1 estaciones necesitan %2 líneas, el archivo tiene %3</translation>
    </message>
    <message>
        <source>line %1: the distance &apos;%2&apos; is not a number</source>
        <translation>línea %1: la distancia &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>line %1: the elevation &apos;%2&apos; is not a number</source>
        <translation>línea %1: la cota &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>a design file needs 19 lines, it has %1</source>
        <translation>un archivo de diseño necesita 19 líneas, tiene %1</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is not a number</source>
        <translation>línea %1: &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>line %1: %2 sections need %3 distances and elevations on the next two lines</source>
        <translation>línea %1: %2 tramos necesitan %3 distancias y cotas en las dos líneas siguientes</translation>
    </message>
    <message>
        <source>line %1: %2 air valves need %3 distances and elevations on the next two lines</source>
        <translation>línea %1: %2 válvulas de aire necesitan %3 distancias y cotas en las dos líneas siguientes</translation>
    </message>
    <message>
        <source>line %1: %2 washout valves need %3 distances and elevations on the next two lines</source>
        <translation>línea %1: %2 válvulas de purga necesitan %3 distancias y cotas en las dos líneas siguientes</translation>
    </message>
    <message>
        <source>line 1 gives no columns or no rows</source>
        <translation>la línea 1 no indica columnas o filas</translation>
    </message>
    <message>
        <source>line 1 gives an unreasonable grid size</source>
        <translation>la línea 1 indica un tamaño de tabla no razonable</translation>
    </message>
    <message>
        <source>line %1: a column width line must read &quot;cw COLUMN,WIDTH&quot;</source>
        <translation>línea %1: una línea de ancho de columna debe decir &quot;cw COLUMNA,ANCHO&quot;</translation>
    </message>
    <message>
        <source>line %1: a cell line must read &quot;COLUMN,ROW,TEXT&quot; inside the grid</source>
        <translation>línea %1: una línea de celda debe decir &quot;COLUMNA,FILA,TEXTO&quot; dentro de la tabla</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Main pipeline files (*.lin)|*.lin|All Files (*.*)|*.*</source>
        <translation>Archivos de línea de conducción (*.lin)|*.lin|Todos los archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>The design/survey data has changed. Would you like to save the changes?</source>
        <translation>Los datos del diseño o del levantamiento cambiaron. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is not a valid integer value</source>
        <translation>línea %1: &apos;%2&apos; no es un número entero válido</translation>
    </message>
    <message>
        <source>line %1: &apos;%2&apos; is not a valid floating point value</source>
        <translation>línea %1: &apos;%2&apos; no es un número decimal válido</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>el archivo está vacío</translation>
    </message>
    <message>
        <source>line %1: the nominal diameter &apos;%2&apos; is not a number</source>
        <translation>línea %1: el diámetro nominal &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>line %1: the working pressure &apos;%2&apos; is not a number</source>
        <translation>línea %1: la presión de trabajo &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>line %1: the internal diameter &apos;%2&apos; is not a number</source>
        <translation>línea %1: el diámetro interior &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>line %1: the unit price &apos;%2&apos; is not a number</source>
        <translation>línea %1: el precio unitario &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>line %1: the design pressure &apos;%2&apos; is not a whole number</source>
        <translation>línea %1: la presión de diseño &apos;%2&apos; no es un número entero</translation>
    </message>
    <message>
        <source>line %1: the HWC &apos;%2&apos; is not a number</source>
        <translation>línea %1: el coeficiente de Hazen-Williams (C) &apos;%2&apos; no es un número</translation>
    </message>
    <message>
        <source>the units table needs 8 lines, it has %1</source>
        <translation>la tabla de unidades necesita 8 líneas, tiene %1</translation>
    </message>
    <message>
        <source>The data has changed. Would you like to save the changes?</source>
        <translation>Los datos cambiaron. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>The data has changed. Do you want to save the changes?</source>
        <translation>Los datos cambiaron. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>The design parameters have changed which will affect all the project´s designs. Would you like to save the changes</source>
        <translation>Los parámetros de diseño cambiaron, lo que afectará a todos los diseños de los proyectos. ¿Desea guardar los cambios?</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Spreadsheet</source>
        <translation>Planilla</translation>
    </message>
    <message>
        <source>Save Spreadsheet As</source>
        <translation>Guardar planilla como</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)|*.xlsx|Commas separated values (*.csv)|*.csv</source>
        <translation>Libro de Excel (*.xlsx)|*.xlsx|Valores separados por comas (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Commas separated values (*.csv)|*.csv</source>
        <translation>Valores separados por comas (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>ND(%1)</source>
        <translation>DN(%1)</translation>
    </message>
    <message>
        <source>WP(%1)</source>
        <translation>PT(%1)</translation>
    </message>
    <message>
        <source>ID(%1)</source>
        <translation>DI(%1)</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Precio</translation>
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
    <name>velmora::budget::AddingItemsDialog</name>
    <message>
        <source>Adding items</source>
        <translation>Agregar elementos</translation>
    </message>
    <message>
        <source>Please, select the type of item to add</source>
        <translation>Seleccione el tipo de elemento a agregar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::budget::BenefitsWindow</name>
    <message>
        <source>Skilled labor costs</source>
        <translation>Costos de mano de obra calificada</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Enter the numer of necessary days (1 day/xdays) to provide one paid day benefit. e.g. to pay the 7th day off, the worker has to work 5.5 days.</source>
        <translation>Ingrese el número de días necesarios (1 día cada x días) para otorgar un día pagado de beneficio. Por ejemplo, para pagar el 7.º día de descanso, el trabajador debe trabajar 5.5 días.</translation>
    </message>
</context>
<context>
    <name>velmora::budget::BillEditor</name>
    <message>
        <source>Bill of quantities per component</source>
        <translation>Planilla de cantidades por componente</translation>
    </message>
    <message>
        <source>choose one component</source>
        <translation>elija un componente</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Type a material</source>
        <translation>Escriba un material</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Delete material</source>
        <translation>Eliminar material</translation>
    </message>
    <message>
        <source>Add material</source>
        <translation>Agregar material</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>A quantity must be entered</source>
        <translation>Debe ingresar una cantidad</translation>
    </message>
</context>
<context>
    <name>velmora::budget::CommunityWindow</name>
    <message>
        <source>Community contribution</source>
        <translation>Aporte comunitario</translation>
    </message>
    <message>
        <source>Type/click the desired material</source>
        <translation>Escriba o haga clic en el material deseado</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>On the list</source>
        <translation>En la lista</translation>
    </message>
    <message>
        <source>Save and Exit</source>
        <translation>Guardar y salir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::budget::ComponentDescriptionDialog</name>
    <message>
        <source>Component&apos;s description</source>
        <translation>Descripción del componente</translation>
    </message>
    <message>
        <source>Description of the system&apos;s component:</source>
        <translation>Descripción del componente del sistema:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Unidad:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source># of pipes in inlet:</source>
        <translation>N.º de tubos en la entrada:</translation>
    </message>
    <message>
        <source># of valves in inlet</source>
        <translation>N.º de válvulas en la entrada</translation>
    </message>
    <message>
        <source># of elbows in inlet:</source>
        <translation>N.º de codos en la entrada:</translation>
    </message>
    <message>
        <source># of elbows in outlet:</source>
        <translation>N.º de codos en la salida:</translation>
    </message>
    <message>
        <source># of pipes in outlet:</source>
        <translation>N.º de tubos en la salida:</translation>
    </message>
    <message>
        <source># of valves in outlet:</source>
        <translation>N.º de válvulas en la salida:</translation>
    </message>
    <message>
        <source># of Tee:</source>
        <translation>N.º de tees:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::budget::ComponentsEditor</name>
    <message>
        <source>List of Components</source>
        <translation>Lista de componentes</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::budget::MainWindow</name>
    <message>
        <source>Budget is an application to calculate de costs  of water supply and sanitation projects
Orvane</source>
        <translation>Budget es una aplicación para calcular los costos de proyectos de agua potable y saneamiento
Orvane</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Bill of Materials/labor/services</source>
        <translation>Lista de materiales/mano de obra/servicios</translation>
    </message>
    <message>
        <source>Components/works</source>
        <translation>Componentes/obras</translation>
    </message>
    <message>
        <source>Bill of quantities per component</source>
        <translation>Planilla de cantidades por componente</translation>
    </message>
    <message>
        <source>Skilled Labor Costs</source>
        <translation>Costos de mano de obra calificada</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Reportes</translation>
    </message>
    <message>
        <source>Export Budget Report to Excel</source>
        <translation>Exportar el reporte del presupuesto a Excel</translation>
    </message>
    <message>
        <source>Budget Help</source>
        <translation>Ayuda de Budget</translation>
    </message>
    <message>
        <source>About Budget</source>
        <translation>Acerca de Budget</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Materials/labor prices and qualities</source>
        <translation>Precios y datos de materiales/mano de obra</translation>
    </message>
    <message>
        <source>Skilled Labor</source>
        <translation>Mano de obra calificada</translation>
    </message>
    <message>
        <source>Initial Data</source>
        <translation>Datos iniciales</translation>
    </message>
    <message>
        <source>Project ID</source>
        <translation>Identificación del proyecto</translation>
    </message>
    <message>
        <source>System Components</source>
        <translation>Componentes del sistema</translation>
    </message>
    <message>
        <source>Diameters</source>
        <translation>Diámetros</translation>
    </message>
    <message>
        <source>Main Pipeline</source>
        <translation>Línea de conducción</translation>
    </message>
    <message>
        <source>Distribution Network</source>
        <translation>Red de distribución</translation>
    </message>
    <message>
        <source>Community contribution</source>
        <translation>Aporte comunitario</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Transportation</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Community contribution and Transportation</source>
        <translation>Aporte comunitario y transporte</translation>
    </message>
    <message>
        <source>Funding percentages from the file &quot;aportes.csv&quot; of the catalogue folder, read again for every report</source>
        <translation>Porcentajes de financiamiento del archivo &quot;aportes.csv&quot; de la carpeta de catálogos, leídos de nuevo para cada reporte</translation>
    </message>
    <message>
        <source>Specify Others:</source>
        <translation>Especifique otros:</translation>
    </message>
    <message>
        <source>The tools cost will be considered as a percentage  of the materials cost as follows:</source>
        <translation>El costo de las herramientas se considera como un porcentaje del costo de los materiales:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Unit prices per component</source>
        <translation>Precios unitarios por componente</translation>
    </message>
    <message>
        <source>Pipelines prices</source>
        <translation>Precios de las tuberías</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Presupuesto</translation>
    </message>
    <message>
        <source>Funding</source>
        <translation>Financiamiento</translation>
    </message>
    <message>
        <source>Bill per Component</source>
        <translation>Planilla por componente</translation>
    </message>
    <message>
        <source>Bill of quantities</source>
        <translation>Planilla de cantidades</translation>
    </message>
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
        <source>Report</source>
        <translation>Reporte</translation>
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
        <source>Bill of Materials</source>
        <translation>Lista de materiales</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::budget::MaterialsWizard</name>
    <message>
        <source>Materials Wizard</source>
        <translation>Asistente de materiales</translation>
    </message>
    <message>
        <source>Enter the following Information for the new material:</source>
        <translation>Ingrese la siguiente información del material nuevo:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>Unidad:</translation>
    </message>
    <message>
        <source>Unit Price:</source>
        <translation>Precio unitario:</translation>
    </message>
    <message>
        <source>If your material is not part of the specifications below, please, leave blank the fields and click on &quot;Next&quot;</source>
        <translation>Si su material no corresponde a las especificaciones de abajo, deje los campos en blanco y haga clic en &quot;Siguiente&quot;</translation>
    </message>
    <message>
        <source>The following information is requiered just for pipes or piping materials such as: valves, male and female adapters, elbows, reductive tee and all the pipes no matter what type of material are made of. </source>
        <translation>La siguiente información solo se pide para tuberías y sus accesorios, como válvulas, adaptadores macho y hembra, codos, tees de reducción y todos los tubos, sea cual sea su material. </translation>
    </message>
    <message>
        <source>Diameter [Inches]:</source>
        <translation>Diámetro [pulgadas]:</translation>
    </message>
    <message>
        <source>The following information is requiered just for those construction materials whose weight will demand transportation costs, such as steel bars. Pipes, sand, gravel and cement are excluded.</source>
        <translation>La siguiente información solo se pide para los materiales de construcción cuyo peso genera costos de transporte, como el fierro de construcción. Se excluyen tubos, arena, grava y cemento.</translation>
    </message>
    <message>
        <source>Weight [kg]:</source>
        <translation>Peso [kg]:</translation>
    </message>
    <message>
        <source>The following information is requiered just for pipes, no matter what type of material are made of. Its value shoud represent a percentage of the cost of the pipes.</source>
        <translation>La siguiente información solo se pide para tubos, sea cual sea su material. Su valor representa un porcentaje del costo de los tubos.</translation>
    </message>
    <message>
        <source>%:</source>
        <translation>%:</translation>
    </message>
    <message>
        <source>The following information is requiered just for pipes, no matter what type of material are made of. Its value represents de cost per day per unit</source>
        <translation>La siguiente información solo se pide para tubos, sea cual sea su material. Su valor representa el costo por día por unidad</translation>
    </message>
    <message>
        <source>Skilled Labor Cost [$/day/unit]:</source>
        <translation>Costo de mano de obra calificada [$/día/unidad]:</translation>
    </message>
    <message>
        <source>Unskilled Labor Cost [$/day/unit]:</source>
        <translation>Costo de mano de obra no calificada [$/día/unidad]:</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>finish</source>
        <translation>terminar</translation>
    </message>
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
    <message>
        <source>Diameters</source>
        <translation>Diámetros</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>velmora::kelvaro::ui::LeastCostTab</name>
    <message>
        <source>Press &quot;Least-Cost Design&quot; to find the cheapest pipes that keep every node at the minimum residual pressure, with the flows of the last calculation.</source>
        <translation>Pulse &quot;Diseño de costo mínimo&quot; para hallar las tuberías más económicas que mantienen cada nudo en la presión residual mínima, con los caudales del último cálculo.</translation>
    </message>
    <message>
        <source>Least-Cost Design</source>
        <translation>Diseño de costo mínimo</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Export to EXCEL</source>
        <translation>Exportar a EXCEL</translation>
    </message>
    <message>
        <source>Least-cost design: %1     Rule design cost: %2     Saving: %3 %</source>
        <translation>Diseño de costo mínimo: %1     Costo del diseño por regla: %2     Ahorro: %3 %</translation>
    </message>
</context>
<context>
    <name>velmora::kelvaro::ui::MainWindow</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Pipes</source>
        <translation>&amp;Tuberías</translation>
    </message>
    <message>
        <source>&amp;Least-Cost Design</source>
        <translation>&amp;Diseño de costo mínimo</translation>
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
        <translation>A&amp;cerca de Kelvaro</translation>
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
        <source>(out of date)</source>
        <translation>(desactualizado)</translation>
    </message>
    <message>
        <source>The results are out of date: the data changed after the last calculation. Press &quot;To Calculate&quot;.</source>
        <translation>Los resultados están desactualizados: los datos cambiaron después del último cálculo. Pulse &quot;Calcular&quot;.</translation>
    </message>
    <message>
        <source>Project:</source>
        <translation>Proyecto:</translation>
    </message>
    <message>
        <source>Min Residual Pressure:</source>
        <translation>Presión residual mínima:</translation>
    </message>
    <message>
        <source>Unit flow in nodes
[Q/household]</source>
        <translation>Caudal unitario en nudos
[Q/vivienda]</translation>
    </message>
    <message>
        <source>Data/Drawing</source>
        <translation>Datos/Dibujo</translation>
    </message>
    <message>
        <source>Spreadsheet</source>
        <translation>Planilla</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Kelvaro is a simulator to design distribution networks&lt;br&gt;Velmora&lt;br&gt;&lt;a href=&quot;https://velmora.org&quot;&gt;https://velmora.org&lt;/a&gt;</source>
        <translation>Kelvaro es un simulador para diseñar redes de distribución&lt;br&gt;Velmora&lt;br&gt;&lt;a href=&quot;https://velmora.org&quot;&gt;https://velmora.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Least Cost</source>
        <translation>Costo mínimo</translation>
    </message>
    <message>
        <source>Open a Kelvaro File</source>
        <translation>Abrir un archivo de Kelvaro</translation>
    </message>
    <message>
        <source>Save a Kelvaro File</source>
        <translation>Guardar un archivo de Kelvaro</translation>
    </message>
    <message>
        <source>Print the Spreadsheet</source>
        <translation>Imprimir la planilla</translation>
    </message>
    <message>
        <source>List of Diameters</source>
        <translation>Lista de diámetros</translation>
    </message>
    <message>
        <source>Available Diameters</source>
        <translation>Diámetros disponibles</translation>
    </message>
    <message>
        <source>Export to EPANET (*.inp)</source>
        <translation>Exportar a EPANET (*.inp)</translation>
    </message>
    <message>
        <source>Pipes Design</source>
        <translation>Diseño de tuberías</translation>
    </message>
    <message>
        <source>Export to EXCEL</source>
        <translation>Exportar a EXCEL</translation>
    </message>
    <message>
        <source>Hide Grid</source>
        <translation>Ocultar cuadrícula</translation>
    </message>
    <message>
        <source>Grid at</source>
        <translation>Cuadrícula cada</translation>
    </message>
    <message>
        <source>M</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Least-cost grade line</source>
        <translation>Línea de gradiente de costo mínimo</translation>
    </message>
    <message>
        <source>Show Grid</source>
        <translation>Mostrar cuadrícula</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Nombre del proyecto</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Dibujo</translation>
    </message>
    <message>
        <source>Delete Sections</source>
        <translation>Eliminar tramos</translation>
    </message>
    <message>
        <source>Install Box</source>
        <translation>Instalar cámara</translation>
    </message>
    <message>
        <source>Remove Box</source>
        <translation>Eliminar cámara</translation>
    </message>
    <message>
        <source>Plan Edit</source>
        <translation>Edición de la planta</translation>
    </message>
    <message>
        <source>Cell Edit</source>
        <translation>Edición de celda</translation>
    </message>
    <message>
        <source>Project Data</source>
        <translation>Datos del proyecto</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
</context>
<context>
    <name>velmora::kelvaro::ui::OptionsWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Min/max diameter</source>
        <translation>Diámetro mín./máx.</translation>
    </message>
    <message>
        <source>Pressures/Unit Flow</source>
        <translation>Presiones/Caudal unitario</translation>
    </message>
    <message>
        <source>Designing Parameters</source>
        <translation>Parámetros de diseño</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Diameters for designing</source>
        <translation>Diámetros para el diseño</translation>
    </message>
    <message>
        <source>Diameters list</source>
        <translation>Lista de diámetros</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Mín.</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Máx.</translation>
    </message>
    <message>
        <source>HWC</source>
        <translation>C de H-W</translation>
    </message>
    <message>
        <source>Min Residual Pressure</source>
        <translation>Presión residual mínima</translation>
    </message>
    <message>
        <source>Max Static Pressure</source>
        <translation>Presión estática máxima</translation>
    </message>
    <message>
        <source>Unit Flow [Q/Household]</source>
        <translation>Caudal unitario [Q/vivienda]</translation>
    </message>
    <message>
        <source>Instantaneous Flow =</source>
        <translation>Caudal instantáneo =</translation>
    </message>
    <message>
        <source>* sqrt(# HH-1)</source>
        <translation>* raíz(N.º viv.-1)</translation>
    </message>
    <message>
        <source>Note: Recommended Values for Instantaneous Factors are</source>
        <translation>Nota: los valores recomendados para los factores de simultaneidad son</translation>
    </message>
    <message>
        <source>0.15 for Household connections and 0.20 for public stand taps</source>
        <translation>0.15 para conexiones domiciliarias y 0.20 para piletas públicas</translation>
    </message>
    <message>
        <source>Use  &quot;0&quot; if you do  not want to consider this parameter</source>
        <translation>Use &quot;0&quot; si no desea considerar este parámetro</translation>
    </message>
    <message>
        <source>The Unit Flow should be changed from the Design Parameters Option </source>
        <translation>El caudal unitario se cambia en la opción Parámetros de diseño </translation>
    </message>
    <message>
        <source>Max Hour Factor=</source>
        <translation>Coeficiente de máxima horaria=</translation>
    </message>
    <message>
        <source>Population Growth Rate=</source>
        <translation>Tasa de crecimiento poblacional=</translation>
    </message>
    <message>
        <source># of people/HH=</source>
        <translation>N.º de personas/vivienda=</translation>
    </message>
    <message>
        <source>Designing period=</source>
        <translation>Período de diseño=</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Años</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>New Consumption/capita/day=</source>
        <translation>Nueva dotación (L/hab/día)=</translation>
    </message>
    <message>
        <source>Liters/capita/day</source>
        <translation>Litros/habitante/día</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>pulgada</translation>
    </message>
    <message>
        <source>milimeter</source>
        <translation>milímetro</translation>
    </message>
    <message>
        <source>Nominal Diameter (ND)</source>
        <translation>Diámetro nominal (DN)</translation>
    </message>
    <message>
        <source>The change of the units will affect the entire calculation process</source>
        <translation>El cambio de unidades afecta todo el proceso de cálculo</translation>
    </message>
    <message>
        <source>Make sure that the pipes file corresponds to the units especified in this table</source>
        <translation>Verifique que el archivo de tuberías corresponda a las unidades indicadas en esta tabla</translation>
    </message>
</context>
<context>
    <name>velmora::kelvaro::ui::PlanView</name>
    <message>
        <source>Contour Lines Frequency</source>
        <translation>Intervalo de las curvas de nivel</translation>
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
    <name>velmora::marulet::ui::DiametersWindow</name>
    <message>
        <source>Diameters</source>
        <translation>Diámetros</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>velmora::marulet::ui::MainWindow</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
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
        <source>Marulet &amp;Help</source>
        <translation>&amp;Ayuda de Marulet</translation>
    </message>
    <message>
        <source>&amp;About Marulet</source>
        <translation>A&amp;cerca de Marulet</translation>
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
        <source>Project:</source>
        <translation>Proyecto:</translation>
    </message>
    <message>
        <source>Data/Drawing</source>
        <translation>Datos/Dibujo</translation>
    </message>
    <message>
        <source>Spreadsheet</source>
        <translation>Planilla</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Perfiles</translation>
    </message>
    <message>
        <source>Marulet is a simulator to design sewer networks&lt;br&gt;Velmora&lt;br&gt;&lt;a href=&quot;https://velmora.org&quot;&gt;https://velmora.org&lt;/a&gt;</source>
        <translation>Marulet es un simulador para diseñar redes de alcantarillado&lt;br&gt;Velmora&lt;br&gt;&lt;a href=&quot;https://velmora.org&quot;&gt;https://velmora.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Graphs</source>
        <translation>Gráficos</translation>
    </message>
    <message>
        <source>Open a Kelvaro File</source>
        <translation>Abrir un archivo de Kelvaro</translation>
    </message>
    <message>
        <source>Save a Kelvaro File</source>
        <translation>Guardar un archivo de Kelvaro</translation>
    </message>
    <message>
        <source>Print the Spreadsheet</source>
        <translation>Imprimir la planilla</translation>
    </message>
    <message>
        <source>Diameters</source>
        <translation>Diámetros</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Export to SWMM (*.inp)</source>
        <translation>Exportar a SWMM (*.inp)</translation>
    </message>
    <message>
        <source>At the Begining of the Period</source>
        <translation>Al inicio del período</translation>
    </message>
    <message>
        <source>At the End of the Designing Period</source>
        <translation>Al final del período de diseño</translation>
    </message>
    <message>
        <source>Export to EXCEL</source>
        <translation>Exportar a EXCEL</translation>
    </message>
    <message>
        <source>Hide Grid</source>
        <translation>Ocultar cuadrícula</translation>
    </message>
    <message>
        <source>Show Grid</source>
        <translation>Mostrar cuadrícula</translation>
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
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Design Parameters</source>
        <translation>Parámetros de diseño</translation>
    </message>
    <message>
        <source>People per house/Velocities</source>
        <translation>Personas por vivienda/Velocidades</translation>
    </message>
    <message>
        <source>Manning coefficients/Infiltration</source>
        <translation>Coeficientes de Manning/Infiltración</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source># of people per house:</source>
        <translation>N.º de personas por vivienda:</translation>
    </message>
    <message>
        <source>Min Velocity</source>
        <translation>Velocidad mínima</translation>
    </message>
    <message>
        <source>Max Velocity</source>
        <translation>Velocidad máxima</translation>
    </message>
    <message>
        <source>Inhabitants</source>
        <translation>Habitantes</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Agregar fila</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>pulgada</translation>
    </message>
    <message>
        <source>millimeter</source>
        <translation>milímetro</translation>
    </message>
    <message>
        <source>Nominal Diameter (ND):</source>
        <translation>Diámetro nominal (DN):</translation>
    </message>
    <message>
        <source>The change of the units will affect the entire calculation process</source>
        <translation>El cambio de unidades afecta todo el proceso de cálculo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Length (L)</source>
        <translation>Longitud (L)</translation>
    </message>
    <message>
        <source>Length (LEN)</source>
        <translation>Longitud (LONG.)</translation>
    </message>
    <message>
        <source>Internal Diameter (ID)</source>
        <translation>Diámetro interior (DI)</translation>
    </message>
    <message>
        <source>Nominal Diameter (ND)</source>
        <translation>Diámetro nominal (DN)</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Caudal</translation>
    </message>
    <message>
        <source>meter</source>
        <translation>metro</translation>
    </message>
    <message>
        <source>milimeter</source>
        <translation>milímetro</translation>
    </message>
    <message>
        <source>meters per second</source>
        <translation>metros por segundo</translation>
    </message>
    <message>
        <source>liters per second</source>
        <translation>litros por segundo</translation>
    </message>
</context>
<context>
    <name>velmora::marulet::ui::PlanView</name>
    <message>
        <source>Contour Lines Frequency</source>
        <translation>Intervalo de las curvas de nivel</translation>
    </message>
</context>
<context>
    <name>velmora::qt::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Part of the Velmora suite of design tools for rural water and sanitation projects.</source>
        <translation>Parte de Velmora, el conjunto de herramientas de diseño para proyectos rurales de agua y saneamiento.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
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
        <translation>No se puede escribir la copia de recuperación de los cambios sin guardar: %1</translation>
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
        <translation>¿Recuperar los cambios sin guardar de %1 del %2?</translation>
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
        <translation>Proyecto: (aún sin guardar)</translation>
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
        <translation>No se pudo iniciar ningún navegador web para mostrar la página de ayuda &quot;%1&quot;. Abra ese archivo con un navegador web.</translation>
    </message>
</context>
<context>
    <name>velmora::qt::PrintDialog</name>
    <message>
        <source>Printing</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Configurar impresora</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Spreadsheet</source>
        <translation>Planilla</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Print to PDF</source>
        <translation>Imprimir a PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
</context>
<context>
    <name>velmora::qt::SurveyBookWindow</name>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Agregar fila</translation>
    </message>
    <message>
        <source>The table holds at most %1 rows.</source>
        <translation>La tabla admite como máximo %1 filas.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>velmora::qt::TablePanel</name>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>To Calculate</source>
        <translation>Calcular</translation>
    </message>
    <message>
        <source>Add Row</source>
        <translation>Agregar fila</translation>
    </message>
    <message>
        <source>Insert Row</source>
        <translation>Insertar fila</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>Eliminar fila</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::CatalogueDialog</name>
    <message>
        <source>Diameters</source>
        <translation>Diámetros</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::MainWindow</name>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Main Pipeline</source>
        <translation>Línea de conducción</translation>
    </message>
    <message>
        <source>Spreadsheet</source>
        <translation>Planilla</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Graph</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Tosquin is a simulator to design main pipelines&lt;br&gt;&lt;br&gt;Orvane</source>
        <translation>Tosquin es un simulador para diseñar líneas de conducción&lt;br&gt;&lt;br&gt;Orvane</translation>
    </message>
    <message>
        <source>Exit from the current project</source>
        <translation>Salir del proyecto actual</translation>
    </message>
    <message>
        <source>Restart the design</source>
        <translation>Reiniciar el diseño</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Arrow cursor</source>
        <translation>Cursor de flecha</translation>
    </message>
    <message>
        <source>Set break pressure boxes</source>
        <translation>Colocar cámaras rompe presión</translation>
    </message>
    <message>
        <source>Set air valve</source>
        <translation>Colocar válvula de aire</translation>
    </message>
    <message>
        <source>Set washout valve</source>
        <translation>Colocar válvula de purga</translation>
    </message>
    <message>
        <source>Move BPB</source>
        <translation>Mover CRP</translation>
    </message>
    <message>
        <source>Insert Diameter</source>
        <translation>Insertar diámetro</translation>
    </message>
    <message>
        <source>Insert type of pipes</source>
        <translation>Insertar tipo de tubería</translation>
    </message>
    <message>
        <source>X axis in Pixels=</source>
        <translation>Eje X en píxeles=</translation>
    </message>
    <message>
        <source>Project=</source>
        <translation>Proyecto=</translation>
    </message>
    <message>
        <source># of Stations=</source>
        <translation>N.º de estaciones=</translation>
    </message>
    <message>
        <source>Q [L/S] =</source>
        <translation>Q [L/s] =</translation>
    </message>
    <message>
        <source>Residual Pressure at BPB  [m]=</source>
        <translation>Presión residual en CRP [m]=</translation>
    </message>
    <message>
        <source>Initial Elevation [M]=</source>
        <translation>Cota inicial [m]=</translation>
    </message>
    <message>
        <source>Length factor=</source>
        <translation>Factor de longitud=</translation>
    </message>
    <message>
        <source>Initial accumulated distance=</source>
        <translation>Progresiva inicial=</translation>
    </message>
    <message>
        <source>Profile Data</source>
        <translation>Datos del perfil</translation>
    </message>
    <message>
        <source>Survey Book</source>
        <translation>Libreta topográfica</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Save Spreadsheet As</source>
        <translation>Guardar la planilla como</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Export to EPANET (*.inp)</source>
        <translation>Exportar a EPANET (*.inp)</translation>
    </message>
    <message>
        <source>Diameters</source>
        <translation>Diámetros</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Abrir un archivo</translation>
    </message>
    <message>
        <source>Save as &quot;QTX&quot; file</source>
        <translation>Guardar como archivo &quot;QTX&quot;</translation>
    </message>
    <message>
        <source>Print Graph and Spreadsheet</source>
        <translation>Imprimir el gráfico y la planilla</translation>
    </message>
    <message>
        <source>Export to Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>No se pudo iniciar la impresora.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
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
        <source>Project</source>
        <translation>proyecto</translation>
    </message>
    <message>
        <source>Number of Stations</source>
        <translation>número de estaciones</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>caudal</translation>
    </message>
    <message>
        <source>Residual Pressure</source>
        <translation>presión residual</translation>
    </message>
    <message>
        <source>Length Factor</source>
        <translation>factor de longitud</translation>
    </message>
    <message>
        <source>Initial Elevation</source>
        <translation>cota inicial</translation>
    </message>
    <message>
        <source>Initial Accumulated Distance</source>
        <translation>distancia acumulada inicial</translation>
    </message>
    <message>
        <source>Cell Edit</source>
        <translation>edición de celda</translation>
    </message>
    <message>
        <source>Input Mode</source>
        <translation>modo de entrada</translation>
    </message>
    <message>
        <source>Insert Station</source>
        <translation>insertar estación</translation>
    </message>
    <message>
        <source>Delete Station</source>
        <translation>eliminar estación</translation>
    </message>
    <message>
        <source>Add Station</source>
        <translation>agregar estación</translation>
    </message>
    <message>
        <source>Break Pressure Box</source>
        <translation>cámara rompe presión</translation>
    </message>
    <message>
        <source>Air Valve</source>
        <translation>válvula de aire</translation>
    </message>
    <message>
        <source>Washout Valve</source>
        <translation>válvula de purga</translation>
    </message>
    <message>
        <source>Graph Edit</source>
        <translation>edición del gráfico</translation>
    </message>
    <message>
        <source>Restart the Design</source>
        <translation>reinicio del diseño</translation>
    </message>
    <message>
        <source>Insert Type of Pipes</source>
        <translation>insertar tipo de tubería</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Working Pressure/HWC</source>
        <translation>Presión de trabajo/C de H-W</translation>
    </message>
    <message>
        <source>Minimun Diameter</source>
        <translation>Diámetro mínimo</translation>
    </message>
    <message>
        <source>Works´ Unit Prices - Currency symbol</source>
        <translation>Precios unitarios de las obras - Símbolo de moneda</translation>
    </message>
    <message>
        <source>inch</source>
        <translation>pulgada</translation>
    </message>
    <message>
        <source>millimeter</source>
        <translation>milímetro</translation>
    </message>
    <message>
        <source>pounds per square inch</source>
        <translation>libras por pulgada cuadrada</translation>
    </message>
    <message>
        <source>Kg per square cm</source>
        <translation>kg por centímetro cuadrado</translation>
    </message>
    <message>
        <source>atmosphere</source>
        <translation>atmósfera</translation>
    </message>
    <message>
        <source>megapascal</source>
        <translation>megapascal</translation>
    </message>
    <message>
        <source>Nominal Diameter (ND)</source>
        <translation>Diámetro nominal (DN)</translation>
    </message>
    <message>
        <source>Working Pressure (P)</source>
        <translation>Presión de trabajo (P)</translation>
    </message>
    <message>
        <source>The units change will affect the entire calculation process</source>
        <translation>El cambio de unidades afecta todo el proceso de cálculo</translation>
    </message>
    <message>
        <source>Make sure that the pipes file corresponds to the units especified in this table</source>
        <translation>Verifique que el archivo de tuberías corresponda a las unidades indicadas en esta tabla</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Cargar desde archivo</translation>
    </message>
    <message>
        <source>WP: The Working Pressure specified by the Manufacturer</source>
        <translation>PT: la presión de trabajo indicada por el fabricante</translation>
    </message>
    <message>
        <source>Design P: The pressure in meters of water column utilized by the program</source>
        <translation>P de diseño: la presión en metros de columna de agua que usa el programa</translation>
    </message>
    <message>
        <source>HWC: The friction coefficient of Hazen Williams</source>
        <translation>C H-W: el coeficiente de fricción de Hazen-Williams</translation>
    </message>
    <message>
        <source>Pressure for first instance design</source>
        <translation>Presión para el diseño preliminar</translation>
    </message>
    <message>
        <source>Minimun diameter for designing</source>
        <translation>Diámetro mínimo de diseño</translation>
    </message>
    <message>
        <source>The pressure for first instance design will be utilized by the program to </source>
        <translation>El programa usa la presión para el diseño preliminar para </translation>
    </message>
    <message>
        <source>do the first estimation of the equivalent diameter</source>
        <translation>hacer la primera estimación del diámetro equivalente</translation>
    </message>
    <message>
        <source>Currency symbol</source>
        <translation>Símbolo de moneda</translation>
    </message>
    <message>
        <source>The unit prices will be utilized as a parameter to choose the most </source>
        <translation>Los precios unitarios se usan como parámetro para elegir el diseño </translation>
    </message>
    <message>
        <source>economical design</source>
        <translation>más económico</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Obra</translation>
    </message>
    <message>
        <source>Unit Price (%1)</source>
        <translation>Precio unitario (%1)</translation>
    </message>
    <message>
        <source>Break Pressure Box (BPB)</source>
        <translation>Cámara rompe presión (CRP)</translation>
    </message>
    <message>
        <source>Air Valve (AV)</source>
        <translation>Válvula de aire (VA)</translation>
    </message>
    <message>
        <source>Washout Valve (WV)</source>
        <translation>Válvula de purga (VP)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Length (L)</source>
        <translation>Longitud (L)</translation>
    </message>
    <message>
        <source>meter</source>
        <translation>metro</translation>
    </message>
    <message>
        <source>Internal Diameter (ID)</source>
        <translation>Diámetro interior (DI)</translation>
    </message>
    <message>
        <source>Friction Head Loss (HF)</source>
        <translation>Pérdida de carga por fricción (HF)</translation>
    </message>
    <message>
        <source>Velocity</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>meters per second</source>
        <translation>metros por segundo</translation>
    </message>
    <message>
        <source>Flow</source>
        <translation>Caudal</translation>
    </message>
    <message>
        <source>liters per second</source>
        <translation>litros por segundo</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::PredeterminedDiametersDialog</name>
    <message>
        <source>Predetermined Diameters</source>
        <translation>Diámetros predeterminados</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>The simulator will force the use of these diameters in the design</source>
        <translation>El simulador obligará a usar estos diámetros en el diseño</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::PredeterminedSectionsDialog</name>
    <message>
        <source>Predetermined Sections</source>
        <translation>Tramos predeterminados</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>The simulator will force the use of these type of pipes in the design</source>
        <translation>El simulador obligará a usar estos tipos de tubería en el diseño</translation>
    </message>
    <message>
        <source>Right click to delete/insert rows</source>
        <translation>Clic derecho para eliminar/insertar filas</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insertar</translation>
    </message>
</context>
<context>
    <name>velmora::tosquin::ui::WorkingPressureDialog</name>
    <message>
        <source>Working pressure for design</source>
        <translation>Presión de trabajo para el diseño</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>The pressure specified by the manufacturer </source>
        <translation>La presión indicada por el fabricante </translation>
    </message>
    <message>
        <source>in column 2, will be affected by this factor</source>
        <translation>en la columna 2 se multiplica por este factor</translation>
    </message>
</context>
</TS>
