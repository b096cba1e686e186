<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="es">
<context>
    <name>PhotoMeasurement</name>
    <message>
        <source>No se puede pegar la imagen: %1.</source>
        <translation>The image cannot be pasted: %1.</translation>
    </message>
</context>
<context>
    <name>QuestionWindow</name>
    <message>
        <source>Ilustración de la postura</source>
        <translation>Posture illustration</translation>
    </message>
    <message>
        <source>Medido en la foto: %1</source>
        <translation>Measured on the photo: %1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Acerca de...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Icono del programa</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>Version 1.1</source>
        <translation>Version 1.1</translation>
    </message>
    <message>
        <source>Evaluación ergonómica de puestos</source>
        <translation>Ergonomic workstation assessment</translation>
    </message>
    <message>
        <source>Método RULA</source>
        <translation>RULA method</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TFormA1</name>
    <message>
        <source>ÁREA A</source>
        <translation>AREA A</translation>
    </message>
    <message>
        <source>A.1.-Posición del brazo.</source>
        <translation>A.1.-Upper arm position.</translation>
    </message>
    <message>
        <source>El hombro está entre 20 grados de flexión y 20 grados de extensión (1p).</source>
        <translation>Shoulder between 20 degrees of flexion and 20 degrees of extension (1p).</translation>
    </message>
    <message>
        <source>El hombro está entre 20 y 45 grados de flexión o mayor que 20 grados de extensión (2p).</source>
        <translation>Shoulder between 20 and 45 degrees of flexion, or over 20 degrees of extension (2p).</translation>
    </message>
    <message>
        <source>El hombro  está entre 45 y 90 grados de flexión (3p).</source>
        <translation>Shoulder between 45 and 90 degrees of flexion (3p).</translation>
    </message>
    <message>
        <source>El hombro está flexionado más de 90 grados (4p).</source>
        <translation>Shoulder flexed more than 90 degrees (4p).</translation>
    </message>
    <message>
        <source>El brazo está rotado  (+1p).</source>
        <translation>Upper arm is rotated (+1p).</translation>
    </message>
    <message>
        <source>El brazo está abducido  (+1p).</source>
        <translation>Upper arm is abducted (+1p).</translation>
    </message>
    <message>
        <source>La carga no está soportada sólo por el brazo sino que existe un punto de apoyo (-1p).</source>
        <translation>The weight of the arm is supported, or the person is leaning (-1p).</translation>
    </message>
    <message>
        <source>Brazo colgando junto al cuerpo</source>
        <translation>Arm hanging beside the body</translation>
    </message>
    <message>
        <source>Brazo ligeramente elevado hacia delante</source>
        <translation>Arm raised slightly forward</translation>
    </message>
    <message>
        <source>Brazo elevado hacia delante hasta la horizontal</source>
        <translation>Arm raised forward up to the horizontal</translation>
    </message>
    <message>
        <source>Brazo elevado por encima de la horizontal</source>
        <translation>Arm raised above the horizontal</translation>
    </message>
    <message>
        <source>Brazo separado del cuerpo hacia un lado, visto desde arriba</source>
        <translation>Arm held out to the side, seen from above</translation>
    </message>
</context>
<context>
    <name>TFormA2</name>
    <message>
        <source>ÁREA A</source>
        <translation>AREA A</translation>
    </message>
    <message>
        <source>A.2.- Posición del antebrazo.</source>
        <translation>A.2.- Lower arm position.</translation>
    </message>
    <message>
        <source>El codo está entre 60 y 100 grados de flexión (1p).</source>
        <translation>Elbow between 60 and 100 degrees of flexion (1p).</translation>
    </message>
    <message>
        <source>El codo está flexionado por debajo de 60 grados o por encima de 100 grados (2p).</source>
        <translation>Elbow flexed less than 60 degrees or more than 100 degrees (2p).</translation>
    </message>
    <message>
        <source>El antebrazo cruza la línea media del cuerpo o realiza una actividad a un lado de éste  (+1p).</source>
        <translation>Lower arm works across the midline of the body or out to the side (+1p).</translation>
    </message>
    <message>
        <source>Antebrazo flexionado hacia delante en ángulo aproximadamente recto</source>
        <translation>Lower arm bent forward at about a right angle</translation>
    </message>
    <message>
        <source>Antebrazo más elevado</source>
        <translation>Lower arm raised higher</translation>
    </message>
    <message>
        <source>Antebrazos cruzando por delante del cuerpo, vistos desde arriba</source>
        <translation>Lower arms crossing in front of the body, seen from above</translation>
    </message>
</context>
<context>
    <name>TFormA3</name>
    <message>
        <source>ÁREA A</source>
        <translation>AREA A</translation>
    </message>
    <message>
        <source>A.3.1- Puntuación de la muñeca.</source>
        <translation>A.3.1- Wrist score.</translation>
    </message>
    <message>
        <source>La muñeca está en posición neutra (1p).</source>
        <translation>Wrist in a neutral position (1p).</translation>
    </message>
    <message>
        <source>La muñeca está entre 0 y 15 grados de flexión o extensión (2p).</source>
        <translation>Wrist between 0 and 15 degrees of flexion or extension (2p).</translation>
    </message>
    <message>
        <source>La muñeca está flexionada o extendida más de 15 grados  (3p).</source>
        <translation>Wrist flexed or extended more than 15 degrees (3p).</translation>
    </message>
    <message>
        <source>La muñeca está en desviación radial o cúbital (+1p a la puntuación de la muñeca)</source>
        <translation>Wrist is bent away from the midline, radial or ulnar (+1p to the wrist score)</translation>
    </message>
    <message>
        <source>A.3.2- Lateralización de la muñeca.</source>
        <translation>A.3.2- Wrist twist.</translation>
    </message>
    <message>
        <source>La muñeca está en posición de pronación o supinación en un rango extremo (2p).</source>
        <translation>Wrist twisted, pronated or supinated, at or near the end of range (2p).</translation>
    </message>
    <message>
        <source>La muñeca está en posición de pronación o supinación en un rango medio (1p).</source>
        <translation>Wrist twisted, pronated or supinated, mainly in the mid-range (1p).</translation>
    </message>
    <message>
        <source>Muñeca recta</source>
        <translation>Straight wrist</translation>
    </message>
    <message>
        <source>Muñeca ligeramente flexionada</source>
        <translation>Wrist slightly bent</translation>
    </message>
    <message>
        <source>Muñeca más flexionada</source>
        <translation>Wrist bent further</translation>
    </message>
    <message>
        <source>Mano desviada hacia un lado en la muñeca</source>
        <translation>Hand bent to one side at the wrist</translation>
    </message>
    <message>
        <source>Antebrazo y mano girados</source>
        <translation>Lower arm and hand twisted</translation>
    </message>
</context>
<context>
    <name>TFormB1</name>
    <message>
        <source>ÁREA B</source>
        <translation>AREA B</translation>
    </message>
    <message>
        <source>B.1.- Posición del cuello.</source>
        <translation>B.1.- Neck position.</translation>
    </message>
    <message>
        <source>El cuello está entre 0 y 10 grados de flexión.</source>
        <translation>Neck between 0 and 10 degrees of flexion.</translation>
    </message>
    <message>
        <source>El cuello está entre 10 y 20 grados de flexión.</source>
        <translation>Neck between 10 and 20 degrees of flexion.</translation>
    </message>
    <message>
        <source>EL cuello está flexionado por encima de 20 grados.</source>
        <translation>Neck flexed more than 20 degrees.</translation>
    </message>
    <message>
        <source>El cuello está en posición extendida.</source>
        <translation>Neck is in extension.</translation>
    </message>
    <message>
        <source>El cuello está lateralizado.</source>
        <translation>Neck is side-bending.</translation>
    </message>
    <message>
        <source>El cuello está rotado.</source>
        <translation>Neck is twisted.</translation>
    </message>
    <message>
        <source>Cabeza ligeramente inclinada, de perfil</source>
        <translation>Head bent slightly forward, side view</translation>
    </message>
    <message>
        <source>Cabeza más inclinada</source>
        <translation>Head bent further</translation>
    </message>
    <message>
        <source>Cabeza muy inclinada hacia delante</source>
        <translation>Head bent far forward</translation>
    </message>
    <message>
        <source>Cabeza inclinada hacia atrás</source>
        <translation>Head tilted back</translation>
    </message>
    <message>
        <source>Cabeza girada</source>
        <translation>Head twisted</translation>
    </message>
    <message>
        <source>Cabeza inclinada hacia un lado, vista de frente</source>
        <translation>Head bent to one side, front view</translation>
    </message>
</context>
<context>
    <name>TFormB2</name>
    <message>
        <source>ÁREA B</source>
        <translation>AREA B</translation>
    </message>
    <message>
        <source>B.2.- Posición del tronco.</source>
        <translation>B.2.- Trunk position.</translation>
    </message>
    <message>
        <source>Postura sentada y tronco bien apoyado con inclinación de 90 grados o más (1p.)</source>
        <translation>Sitting, trunk well supported at a hip-trunk angle of 90 degrees or more (1p.)</translation>
    </message>
    <message>
        <source>Tronco flexionado entre 0 y 20 grados (2p.)</source>
        <translation>Trunk flexed 0 to 20 degrees (2p.)</translation>
    </message>
    <message>
        <source>Tronco flexionado  entre 20 y 60 grados (3p.)</source>
        <translation>Trunk flexed 20 to 60 degrees (3p.)</translation>
    </message>
    <message>
        <source>Tronco flexionado más de 60 grados (4p.)</source>
        <translation>Trunk flexed over 60 degrees (4p.)</translation>
    </message>
    <message>
        <source>Tronco rotado (+1p.)</source>
        <translation>Trunk twisted (+1p.)</translation>
    </message>
    <message>
        <source>Tronco lateralizado (+1p).</source>
        <translation>Trunk side-bent (+1p).</translation>
    </message>
    <message>
        <source>Figura de pie erguida, de perfil</source>
        <translation>Figure standing upright, side view</translation>
    </message>
    <message>
        <source>Tronco ligeramente inclinado hacia delante</source>
        <translation>Trunk bent slightly forward</translation>
    </message>
    <message>
        <source>Tronco más inclinado</source>
        <translation>Trunk bent further</translation>
    </message>
    <message>
        <source>Tronco muy inclinado hacia delante</source>
        <translation>Trunk bent far forward</translation>
    </message>
    <message>
        <source>Tronco girado, visto de frente</source>
        <translation>Trunk twisted, front view</translation>
    </message>
    <message>
        <source>Tronco inclinado hacia un lado, visto de frente</source>
        <translation>Trunk bent to one side, front view</translation>
    </message>
</context>
<context>
    <name>TFormB3</name>
    <message>
        <source>ÁREA B</source>
        <translation>AREA B</translation>
    </message>
    <message>
        <source>B.3.- Posición de las piernas.</source>
        <translation>B.3.- Legs.</translation>
    </message>
    <message>
        <source>Si el trabajador está sentado con las piernas y pies bien apoyados (1p.)</source>
        <translation>If the worker sits with legs and feet well supported (1p.)</translation>
    </message>
    <message>
        <source>Si el trabajador está de pie con el peso del cuerpo distribuido en ambas piernas  (1p.)</source>
        <translation>If the worker stands with the weight spread evenly over both legs (1p.)</translation>
    </message>
    <message>
        <source>Si las piernas y pies no están apoyados en posición de pie o sentado (2p.)</source>
        <translation>If legs and feet are not supported, standing or sitting (2p.)</translation>
    </message>
</context>
<context>
    <name>TFormDatos</name>
    <message>
        <source>&amp;Empresa:</source>
        <translation>Co&amp;mpany:</translation>
    </message>
    <message>
        <source>&amp;Puesto de trabajo:</source>
        <translation>&amp;Workstation:</translation>
    </message>
    <message>
        <source>&amp;Tarea:</source>
        <translation>&amp;Task:</translation>
    </message>
    <message>
        <source>Tra&amp;bajador:</source>
        <translation>Wor&amp;ker:</translation>
    </message>
    <message>
        <source>E&amp;valuador:</source>
        <translation>E&amp;valuator:</translation>
    </message>
    <message>
        <source>&amp;Fecha:</source>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>&amp;Lado evaluado:</source>
        <translation>&amp;Side assessed:</translation>
    </message>
    <message>
        <source>&amp;Observaciones:</source>
        <translation>O&amp;bservations:</translation>
    </message>
    <message>
        <source>Datos de la evaluación</source>
        <translation>Assessment details</translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>dd/MM/yyyy</source>
        <comment>the assessment&apos;s date, as it is typed</comment>
        <translation>yyyy-MM-dd</translation>
    </message>
</context>
<context>
    <name>TFormF3</name>
    <message>
        <source>CONTRACCIÓN ESTÁTICA DEL MÚSCULO.</source>
        <translation>STATIC MUSCLE USE.</translation>
    </message>
    <message>
        <source>FACTOR 2:</source>
        <translation>FACTOR 2:</translation>
    </message>
    <message>
        <source>Postura principalmente Estática [mantenida más de un minúto] (1p.)</source>
        <translation>Posture mainly static [held for longer than one minute] (1p.)</translation>
    </message>
    <message>
        <source>Postura principalmente Dinámica [no es mantenida más de un minúto] (0p.)</source>
        <translation>Posture mainly dynamic [not held for longer than one minute] (0p.)</translation>
    </message>
</context>
<context>
    <name>TFormF4</name>
    <message>
        <source>RIESGO POR FUERZAS.</source>
        <translation>FORCE OR LOAD RISK.</translation>
    </message>
    <message>
        <source>FACTOR 3:</source>
        <translation>FACTOR 3:</translation>
    </message>
    <message>
        <source>2 Kgs. o menos y mantenida intermitentemente (0p.)</source>
        <translation>2 kg or less, intermittent load or force (0p.)</translation>
    </message>
    <message>
        <source>Entre 2 y 10 Kgs. y mantenida intermitentemente (1p.)</source>
        <translation>2 to 10 kg, intermittent load or force (1p.)</translation>
    </message>
    <message>
        <source>Entre 2 y 10 Kgs. y requiere una postura estática [mantenida más de un minuto]</source>
        <translation>2 to 10 kg, static load [held for longer than one minute]</translation>
    </message>
    <message>
        <source>o requiere movimientos repetitivos [más de 4 veces por minuto] (2p.)</source>
        <translation>or repeated load or force [more than 4 times a minute] (2p.)</translation>
    </message>
    <message>
        <source>Mayor de 10 Kgs. aplicada intemitentemente (2p.)</source>
        <translation>More than 10 kg, intermittent load (2p.)</translation>
    </message>
    <message>
        <source>Mayor de 10 Kgs. requiriendo postura estática o movimientos repetitivos (3p.)</source>
        <translation>More than 10 kg, static load, or repeated load or force (3p.)</translation>
    </message>
    <message>
        <source>Experimentado a través de una rápida construcción o golpe (3p.)</source>
        <translation>Shock or forces with a rapid build-up (3p.)</translation>
    </message>
</context>
<context>
    <name>TFormGraf</name>
    <message>
        <source>Imprimir informe...</source>
        <translation>Print report...</translation>
    </message>
    <message>
        <source>BRAZO</source>
        <translation>UPPER ARM</translation>
    </message>
    <message>
        <source>ANTEBRAZO</source>
        <translation>LOWER ARM</translation>
    </message>
    <message>
        <source>MUÑECA</source>
        <translation>WRIST</translation>
    </message>
    <message>
        <source>LAT. MUÑECA</source>
        <translation>WRIST TWIST</translation>
    </message>
    <message>
        <source>Puntuación postura A</source>
        <translation>Posture score A</translation>
    </message>
    <message>
        <source>  MÚSCULO</source>
        <translation>  MUSCLE</translation>
    </message>
    <message>
        <source>Músculo (grupo A)</source>
        <translation>Muscle use (group A)</translation>
    </message>
    <message>
        <source>Puntuación del músculo (grupo A)</source>
        <translation>Muscle use score (group A)</translation>
    </message>
    <message>
        <source>  FUERZA</source>
        <translation>  FORCE</translation>
    </message>
    <message>
        <source>Fuerza (grupo A)</source>
        <translation>Force (group A)</translation>
    </message>
    <message>
        <source>Puntuación de la fuerza (grupo A)</source>
        <translation>Force score (group A)</translation>
    </message>
    <message>
        <source> PUNTUACIÓN C</source>
        <translation>   SCORE C</translation>
    </message>
    <message>
        <source>Puntuación C</source>
        <translation>Score C</translation>
    </message>
    <message>
        <source>Valor de la puntuación C</source>
        <translation>Value of score C</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>CUELLO</source>
        <translation>NECK</translation>
    </message>
    <message>
        <source>TRONCO</source>
        <translation>TRUNK</translation>
    </message>
    <message>
        <source>PIERNAS</source>
        <translation>LEGS</translation>
    </message>
    <message>
        <source>Puntuación postura B</source>
        <translation>Posture score B</translation>
    </message>
    <message>
        <source>Músculo (grupo B)</source>
        <translation>Muscle use (group B)</translation>
    </message>
    <message>
        <source>Puntuación del músculo (grupo B)</source>
        <translation>Muscle use score (group B)</translation>
    </message>
    <message>
        <source>Fuerza (grupo B)</source>
        <translation>Force (group B)</translation>
    </message>
    <message>
        <source>Puntuación de la fuerza (grupo B)</source>
        <translation>Force score (group B)</translation>
    </message>
    <message>
        <source> PUNTUACIÓN D</source>
        <translation>   SCORE D</translation>
    </message>
    <message>
        <source>Puntuación D</source>
        <translation>Score D</translation>
    </message>
    <message>
        <source>Valor de la puntuación D</source>
        <translation>Value of score D</translation>
    </message>
    <message>
        <source>Flecha hacia la derecha</source>
        <translation>Arrow to the right</translation>
    </message>
    <message>
        <source>Flecha hacia abajo</source>
        <translation>Arrow down</translation>
    </message>
    <message>
        <source>Flecha hacia arriba</source>
        <translation>Arrow up</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Resultado: brazo %1, antebrazo %2, muñeca %3, lateralización de la muñeca %4, postura A %5; cuello %6, tronco %7, piernas %8, postura B %9; músculo %10, fuerza %11; puntuación C %12, puntuación D %13; total %14, nivel de actuación %15.</source>
        <translation>Result: upper arm %1, lower arm %2, wrist %3, wrist twist %4, posture A %5; neck %6, trunk %7, legs %8, posture B %9; muscle use %10, force %11; score C %12, score D %13; total %14, action level %15.</translation>
    </message>
    <message>
        <source>más</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>igual</source>
        <translation>equals</translation>
    </message>
    <message>
        <source>PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO.</source>
        <translation>FINAL SCORE OF THE RISK FACTORS.</translation>
    </message>
    <message>
        <source>&amp;Guardar informe...</source>
        <translation>&amp;Save report...</translation>
    </message>
    <message>
        <source>Color del nivel de actuación: </source>
        <translation>Colour of the action level: </translation>
    </message>
</context>
<context>
    <name>TFormPpal</name>
    <message>
        <source>1.- FACTOR DE RIESGO REFERENTE A LA POSTURA.</source>
        <translation>1.- POSTURE RISK FACTOR.</translation>
    </message>
    <message>
        <source>Área A: </source>
        <translation>Area A: </translation>
    </message>
    <message>
        <source>Extremidades superiores.</source>
        <translation>Arm and wrist.</translation>
    </message>
    <message>
        <source>A.1.- Posición del brazo.</source>
        <translation>A.1.- Upper arm position.</translation>
    </message>
    <message>
        <source>A.2.- Posición del antebrazo.</source>
        <translation>A.2.- Lower arm position.</translation>
    </message>
    <message>
        <source>A.3.- Laterización de la muñeca.</source>
        <translation>A.3.- Wrist and wrist twist.</translation>
    </message>
    <message>
        <source>Área B:</source>
        <translation>Area B:</translation>
    </message>
    <message>
        <source>cuello, tronco, extremidades inferiores.</source>
        <translation>neck, trunk and legs.</translation>
    </message>
    <message>
        <source>B.1.- Posición del cuello.</source>
        <translation>B.1.- Neck position.</translation>
    </message>
    <message>
        <source>B.2.- Posición del tronco.</source>
        <translation>B.2.- Trunk position.</translation>
    </message>
    <message>
        <source>B.3.- Posición de las piernas.</source>
        <translation>B.3.- Legs.</translation>
    </message>
    <message>
        <source>2.- FACTOR DE RIESGO POR CONTRACCIÓN ESTÁTICA DEL MÚSCULO.</source>
        <translation>2.- STATIC MUSCLE USE RISK FACTOR.</translation>
    </message>
    <message>
        <source>3.- FACTOR DE RIESGO POR FUERZAS.</source>
        <translation>3.- FORCE OR LOAD RISK FACTOR.</translation>
    </message>
    <message>
        <source>4.-PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO.</source>
        <translation>4.-FINAL SCORE OF THE RISK FACTORS.</translation>
    </message>
    <message>
        <source>Abrir A.1 Posición del brazo</source>
        <translation>Open A.1 Upper arm position</translation>
    </message>
    <message>
        <source>Abrir A.2 Posición del antebrazo</source>
        <translation>Open A.2 Lower arm position</translation>
    </message>
    <message>
        <source>Abrir A.3 Laterización de la muñeca</source>
        <translation>Open A.3 Wrist and wrist twist</translation>
    </message>
    <message>
        <source>Abrir B.1 Posición del cuello</source>
        <translation>Open B.1 Neck position</translation>
    </message>
    <message>
        <source>Abrir B.2 Posición del tronco</source>
        <translation>Open B.2 Trunk position</translation>
    </message>
    <message>
        <source>Abrir B.3 Posición de las piernas</source>
        <translation>Open B.3 Legs</translation>
    </message>
    <message>
        <source>Abrir 2 Contracción estática del músculo</source>
        <translation>Open 2 Static muscle use</translation>
    </message>
    <message>
        <source>Abrir 3 Fuerzas</source>
        <translation>Open 3 Force or load</translation>
    </message>
    <message>
        <source>Abrir la puntuación final</source>
        <translation>Open the final score</translation>
    </message>
    <message>
        <source>A.1 respondida</source>
        <translation>A.1 answered</translation>
    </message>
    <message>
        <source>A.2 respondida</source>
        <translation>A.2 answered</translation>
    </message>
    <message>
        <source>3 Fuerzas respondida</source>
        <translation>3 Force or load answered</translation>
    </message>
    <message>
        <source>2 Contracción estática respondida</source>
        <translation>2 Static muscle use answered</translation>
    </message>
    <message>
        <source>A.3 respondida</source>
        <translation>A.3 answered</translation>
    </message>
    <message>
        <source>B.1 respondida</source>
        <translation>B.1 answered</translation>
    </message>
    <message>
        <source>B.2 respondida</source>
        <translation>B.2 answered</translation>
    </message>
    <message>
        <source>B.3 respondida</source>
        <translation>B.3 answered</translation>
    </message>
    <message>
        <source>&amp;Nueva</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Abrir...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Evaluaciones &amp;recientes</source>
        <translation>&amp;Recent assessments</translation>
    </message>
    <message>
        <source>&amp;Guardar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Guardar &amp;como...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <source>&amp;Imprimir informe...</source>
        <translation>&amp;Print report...</translation>
    </message>
    <message>
        <source>Des&amp;hacer</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Rehac&amp;er</source>
        <translation>R&amp;edo</translation>
    </message>
    <message>
        <source>&amp;Datos de la evaluación...</source>
        <translation>Assessment &amp;details...</translation>
    </message>
    <message>
        <source>Evaluar el otro &amp;lado</source>
        <translation>Assess t&amp;he other side</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Acerca de...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>&amp;Evaluación</source>
        <translation>&amp;Assessment</translation>
    </message>
    <message>
        <source>Sin responder</source>
        <translation>Not answered</translation>
    </message>
    <message>
        <source>Respondida</source>
        <translation>Answered</translation>
    </message>
    <message>
        <source>&amp;Foto de la postura...</source>
        <translation>Photo of the pos&amp;ture...</translation>
    </message>
    <message>
        <source>Informe de un &amp;puesto...</source>
        <translation>&amp;Job report...</translation>
    </message>
    <message>
        <source>Imprimir informe de un puest&amp;o...</source>
        <translation>Pr&amp;int job report...</translation>
    </message>
    <message>
        <source>Antes &amp;y después...</source>
        <translation>&amp;Before and after...</translation>
    </message>
    <message>
        <source>Evaluaciones de una carpe&amp;ta...</source>
        <translation>Assessments in a fo&amp;lder...</translation>
    </message>
    <message>
        <source>Nue&amp;vas evaluaciones desde fotos...</source>
        <translation>New assessments &amp;from photos...</translation>
    </message>
</context>
<context>
    <name>kintora::PhotoCanvas</name>
    <message>
        <source>Abra una foto, suéltela aquí o péguela con Ctrl+V.</source>
        <translation>Open a photo, drop it here or paste it with Ctrl+V.</translation>
    </message>
</context>
<context>
    <name>kintora::PhotoLoader</name>
    <message>
        <source>No se puede abrir la foto «%1»: %2.</source>
        <translation>Cannot open the photo “%1”: %2.</translation>
    </message>
    <message>
        <source>No se puede abrir la foto «%1».</source>
        <translation>Cannot open the photo “%1”.</translation>
    </message>
</context>
<context>
    <name>kintora::PhotoWindow</name>
    <message>
        <source>Vertical, un extremo</source>
        <translation>Vertical, one end</translation>
    </message>
    <message>
        <source>Vertical, otro extremo</source>
        <translation>Vertical, other end</translation>
    </message>
    <message>
        <source>Difuminado, centro</source>
        <translation>Blur, centre</translation>
    </message>
    <message>
        <source>Difuminado, anchura</source>
        <translation>Blur, width</translation>
    </message>
    <message>
        <source>Difuminado, altura</source>
        <translation>Blur, height</translation>
    </message>
    <message>
        <source>Foto de la postura</source>
        <translation>Photo of the posture</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Haga clic para colocar el punto pedido, o pulse Intro para colocarlo en el centro; las flechas mueven el punto elegido (con Mayús, diez píxeles; con Ctrl, cincuenta), Av Pág y Re Pág eligen otro punto y Espacio lleva el elegido al puntero.</source>
        <translation>Click to place the point asked for, or press Enter to place it in the middle; the arrow keys move the chosen point (with Shift, ten pixels; with Ctrl, fifty), Page Down and Page Up choose another point and Space brings the chosen one to the pointer.</translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>&amp;Abrir foto...</source>
        <translation>&amp;Open photo...</translation>
    </message>
    <message>
        <source>&amp;Vista:</source>
        <translation>&amp;View:</translation>
    </message>
    <message>
        <source>Vista</source>
        <translation>View</translation>
    </message>
    <message>
        <source>&amp;Trazar una vertical</source>
        <translation>Draw a &amp;vertical</translation>
    </message>
    <message>
        <source>Una línea a lo largo de algo vertical (el marco de una puerta) cuando la cámara estaba inclinada; sin ella vale la vertical de la foto.</source>
        <translation>A line along something vertical (a door frame) when the camera was tilted; without it the photo&apos;s vertical counts.</translation>
    </message>
    <message>
        <source>Difuminar la &amp;cara</source>
        <translation>Blur the &amp;face</translation>
    </message>
    <message>
        <source>&amp;Proponer respuestas</source>
        <translation>&amp;Propose answers</translation>
    </message>
    <message>
        <source>&amp;Deshacer</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Deshacer: %1</source>
        <comment>%1: what is undone</comment>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Acercar</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Alejar</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>A&amp;justar a la ventana</source>
        <translation>&amp;Fit to window</translation>
    </message>
    <message>
        <source>La flexión solo se mide en una vista lateral.</source>
        <translation>Flexion is measured on a side view only.</translation>
    </message>
    <message>
        <source>P&amp;untos:</source>
        <translation>Poi&amp;nts:</translation>
    </message>
    <message>
        <source>Puntos</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Á&amp;ngulos:</source>
        <translation>&amp;Angles:</translation>
    </message>
    <message>
        <source>Ángulos</source>
        <translation>Angles</translation>
    </message>
    <message>
        <source>Ángulo</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Medido</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>Abra una foto de la postura.</source>
        <translation>Open a photo of the posture.</translation>
    </message>
    <message>
        <source>Abriendo la foto...</source>
        <translation>Opening the photo...</translation>
    </message>
    <message>
        <source>Todos los puntos están colocados; arrástrelos para ajustarlos.</source>
        <translation>Every point is placed; drag them to adjust them.</translation>
    </message>
    <message>
        <source>La foto muestra el lado derecho y se evalúa el izquierdo: coloque los puntos de nuevo o abra otra foto.</source>
        <translation>The photo shows the right side and the left one is assessed: place the points again or open another photo.</translation>
    </message>
    <message>
        <source>La foto muestra el lado izquierdo y se evalúa el derecho: coloque los puntos de nuevo o abra otra foto.</source>
        <translation>The photo shows the left side and the right one is assessed: place the points again or open another photo.</translation>
    </message>
    <message>
        <source>Los puntos colocados son del lado derecho y se evalúa el izquierdo: coloque los puntos de nuevo.</source>
        <translation>The points placed are the right side&apos;s and the left one is assessed: place the points again.</translation>
    </message>
    <message>
        <source>Los puntos colocados son del lado izquierdo y se evalúa el derecho: coloque los puntos de nuevo.</source>
        <translation>The points placed are the left side&apos;s and the right one is assessed: place the points again.</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>%1: sin colocar</source>
        <translation>%1: not placed</translation>
    </message>
    <message>
        <source>sin medir</source>
        <translation>not measured</translation>
    </message>
    <message>
        <source>&amp;Mantener la vista elegida</source>
        <translation>&amp;Keep the chosen view</translation>
    </message>
    <message>
        <source>La vista elegida es la correcta: se proponen las respuestas con ella.</source>
        <translation>The chosen view is right: the answers are proposed with it.</translation>
    </message>
    <message>
        <source>no medible en una vista frontal</source>
        <translation>not measurable on a front view</translation>
    </message>
    <message>
        <source>Las respuestas que dependen de la vista no se proponen hasta que cambie la vista o confirme la elegida.</source>
        <translation>The answers that depend on the view are not proposed until you change the view or confirm the chosen one.</translation>
    </message>
    <message>
        <source>Flexión y extensión: no medible en una vista frontal. No se propone ninguna respuesta a partir de ellas.</source>
        <translation>Flexion and extension: not measurable on a front view. No answer is proposed from them.</translation>
    </message>
    <message>
        <source>La persona se ve de frente: la vista elegida, «%1», no corresponde.</source>
        <translation>The person is seen from the front: the chosen view, “%1”, does not match.</translation>
    </message>
    <message>
        <source>La persona mira hacia la izquierda: la vista elegida, «%1», no corresponde.</source>
        <translation>The person faces left: the chosen view, “%1”, does not match.</translation>
    </message>
    <message>
        <source>La persona mira hacia la derecha: la vista elegida, «%1», no corresponde.</source>
        <translation>The person faces right: the chosen view, “%1”, does not match.</translation>
    </message>
    <message>
        <source>Hasta que cambie la vista o confirme la elegida, no se proponen las respuestas que dependen de ella.</source>
        <translation>Until you change the view or confirm the chosen one, the answers that depend on it are not proposed.</translation>
    </message>
    <message>
        <source>Cam&amp;biar a «%1»</source>
        <translation>Switch &amp;to “%1”</translation>
    </message>
    <message>
        <source>La foto muestra la cara del trabajador. ¿Difuminarla antes de guardar? El registro y el informe guardan entonces solo la foto difuminada.</source>
        <translation>The photo shows the worker&apos;s face. Blur it before saving? The record and the report then keep only the blurred photo.</translation>
    </message>
    <message>
        <source>Difuminar la cara</source>
        <translation>Blur the face</translation>
    </message>
    <message>
        <source>No difuminar</source>
        <translation>Do not blur</translation>
    </message>
    <message>
        <source>Así se guarda la foto. Compruebe que la cara no se reconoce.</source>
        <translation>This is how the photo is saved. Check that the face cannot be recognised.</translation>
    </message>
    <message>
        <source>La foto con la cara difuminada</source>
        <translation>The photo with the face blurred</translation>
    </message>
    <message>
        <source>Guardar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ajustar el difuminado</source>
        <translation>Adjust the blur</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abrir foto</source>
        <translation>Open photo</translation>
    </message>
    <message>
        <source>Fotos (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)</source>
        <translation>Photos (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)</translation>
    </message>
    <message>
        <source>No hay ninguna imagen que pegar.</source>
        <translation>There is no image to paste.</translation>
    </message>
    <message>
        <source>P&amp;roponer puntos</source>
        <translation>P&amp;ropose points</translation>
    </message>
    <message>
        <source>Un modelo de postura busca las articulaciones en la foto, en este ordenador; después puede moverlas.</source>
        <translation>A pose model looks for the joints on the photo, on this computer; you can move them afterwards.</translation>
    </message>
    <message>
        <source>C&amp;onfirmar el punto</source>
        <translation>Confir&amp;m the point</translation>
    </message>
    <message>
        <source>El punto elegido está bien donde está.</source>
        <translation>The chosen point is right where it is.</translation>
    </message>
    <message>
        <source>Confirmar todo&amp;s</source>
        <translation>Confirm a&amp;ll</translation>
    </message>
    <message>
        <source>&amp;Elegir persona</source>
        <translation>Choos&amp;e person</translation>
    </message>
    <message>
        <source>Detene&amp;r la búsqueda</source>
        <translation>Stop the sea&amp;rch</translation>
    </message>
    <message>
        <source>El tronco y el cuello no se proponen hasta que confirme o mueva la cadera y el hombro propuestos.</source>
        <translation>The trunk and the neck are not proposed until you confirm or move the proposed hip and shoulder.</translation>
    </message>
    <message>
        <source>Abr&amp;ir vídeo...</source>
        <translation>Open v&amp;ideo...</translation>
    </message>
    <message>
        <source>Un vídeo MP4 o MOV del ciclo de trabajo: se analiza y se elige el fotograma que pasa a ser la foto.</source>
        <translation>An MP4 or MOV video of the work cycle: it is analysed and the frame that becomes the photo is chosen.</translation>
    </message>
    <message>
        <source>Haga clic en el trabajador.</source>
        <translation>Click the worker.</translation>
    </message>
    <message>
        <source>Elija en la línea de tiempo el fotograma y pulse «Usar este fotograma».</source>
        <translation>Choose the frame on the timeline and press “Use this frame”.</translation>
    </message>
    <message>
        <source>Abrir vídeo</source>
        <translation>Open video</translation>
    </message>
    <message>
        <source>Vídeos (*.mp4 *.mov *.MP4 *.MOV)</source>
        <translation>Videos (*.mp4 *.mov *.MP4 *.MOV)</translation>
    </message>
    <message>
        <source>El vídeo aún se está leyendo para identificarlo; pruebe de nuevo en un momento.</source>
        <translation>The video is still being read to identify it; try again in a moment.</translation>
    </message>
</context>
<context>
    <name>kintora::ProposalDialog</name>
    <message>
        <source>Proponer respuestas</source>
        <translation>Propose answers</translation>
    </message>
    <message>
        <source>Marque las respuestas que acepta. Ninguna respuesta cambia sin que usted la acepte.</source>
        <translation>Tick the answers you accept. No answer changes unless you accept it.</translation>
    </message>
    <message>
        <source>Respuestas propuestas</source>
        <translation>Proposed answers</translation>
    </message>
    <message>
        <source>Pregunta</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Medido</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>Respuesta propuesta</source>
        <translation>Proposed answer</translation>
    </message>
    <message>
        <source>Respuesta actual</source>
        <translation>Current answer</translation>
    </message>
    <message>
        <source>Nota</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Sin responder</source>
        <translation>Not answered</translation>
    </message>
    <message>
        <source>Opción %1</source>
        <translation>Option %1</translation>
    </message>
    <message>
        <source>La misma</source>
        <translation>The same</translation>
    </message>
    <message>
        <source>cerca del límite de %1</source>
        <translation>near the limit of %1</translation>
    </message>
    <message>
        <source>&amp;Marcar todas</source>
        <translation>&amp;Tick all</translation>
    </message>
    <message>
        <source>&amp;Aceptar las marcadas</source>
        <translation>&amp;Accept the ticked ones</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kintora::ProposalSession</name>
    <message>
        <source>La propuesta de puntos no está disponible: %1. Los puntos se pueden colocar a mano.</source>
        <translation>Proposing the points is not available: %1. The points can be placed by hand.</translation>
    </message>
    <message>
        <source>Buscando las articulaciones...</source>
        <translation>Looking for the joints...</translation>
    </message>
    <message>
        <source>Haga clic en el centro de las caderas</source>
        <translation>Click the centre of the hips</translation>
    </message>
    <message>
        <source>Haga clic en el centro de los hombros</source>
        <translation>Click the centre of the shoulders</translation>
    </message>
    <message>
        <source>Haga clic en el trabajador</source>
        <translation>Click the worker</translation>
    </message>
    <message>
        <source>la búsqueda ha fallado</source>
        <translation>the search failed</translation>
    </message>
    <message>
        <source>no se encuentra el módulo del modelo de postura</source>
        <translation>the pose model&apos;s module cannot be found</translation>
    </message>
    <message>
        <source>el módulo del modelo de postura no se puede cargar</source>
        <translation>the pose model&apos;s module cannot be loaded</translation>
    </message>
    <message>
        <source>Tampoco así se ha encontrado a nadie en la foto. Coloque los puntos a mano.</source>
        <translation>Nobody was found on the photo this way either. Place the points by hand.</translation>
    </message>
    <message>
        <source>No se ha encontrado a nadie en la foto. Si hay alguien (tumbado o muy inclinado, por ejemplo), haga clic en el centro de sus caderas y después en el de sus hombros para buscarlo a lo largo de esa línea (Esc para dejarlo).</source>
        <translation>Nobody was found on the photo. If someone is there (lying or bent far over, for instance), click the centre of their hips and then that of their shoulders to look along that line (Esc to leave it).</translation>
    </message>
    <message>
        <source>no se encuentra el modelo de postura</source>
        <translation>the pose model cannot be found</translation>
    </message>
    <message>
        <source>el modelo de postura no se puede leer</source>
        <translation>the pose model cannot be read</translation>
    </message>
    <message>
        <source>la foto no se puede analizar</source>
        <translation>the photo cannot be analysed</translation>
    </message>
    <message>
        <source>El lado evaluado no está indicado: se han propuesto los puntos del lado izquierdo, el que mejor se ve.</source>
        <translation>The side assessed is not given: the points proposed are those of the left side, the better seen one.</translation>
    </message>
    <message>
        <source>El lado evaluado no está indicado: se han propuesto los puntos del lado derecho, el que mejor se ve.</source>
        <translation>The side assessed is not given: the points proposed are those of the right side, the better seen one.</translation>
    </message>
    <message>
        <source>Hay varias personas en la foto: se han propuesto los puntos de una. Si no es el trabajador, pulse «Elegir persona» y haga clic en él.</source>
        <translation>There are several people on the photo: the points proposed are those of one of them. If that is not the worker, press “Choose person” and click the worker.</translation>
    </message>
    <message>
        <source>El tronco propuesto está muy inclinado y los puntos pueden estar mal. Para buscar de nuevo a lo largo del cuerpo, haga clic en el centro de las caderas y después en el de los hombros (Esc para dejar los puntos así).</source>
        <translation>The trunk proposed is far from upright and the points may be wrong. To look again along the body, click the centre of the hips and then that of the shoulders (Esc to keep the points as they are).</translation>
    </message>
    <message>
        <source>Los puntos marcados con un círculo rojo discontinuo se ven poco: muévalos a su sitio o confírmelos.</source>
        <translation>The points marked with a dashed red circle are hard to see: move them into place or confirm them.</translation>
    </message>
    <message>
        <source>Las proporciones del cuerpo hacen dudar de los puntos marcados con un círculo rojo discontinuo (un tronco más corto de lo que permite el brazo, un muslo hacia un lado en una persona de pie): muévalos a su sitio o confírmelos.</source>
        <translation>The body&apos;s proportions cast doubt on the points marked with a dashed red circle (a trunk shorter than the arm allows, a thigh out to the side of a person standing): move them into place or confirm them.</translation>
    </message>
</context>
<context>
    <name>kintora::Timeline</name>
    <message>
        <source>Izquierdo</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Derecho</source>
        <translation>Right</translation>
    </message>
</context>
<context>
    <name>kintora::VideoClip</name>
    <message>
        <source>El vídeo no existe.</source>
        <translation>The video does not exist.</translation>
    </message>
    <message>
        <source>No hay permiso para leer el vídeo.</source>
        <translation>There is no permission to read the video.</translation>
    </message>
    <message>
        <source>Es una carpeta, no un vídeo.</source>
        <translation>It is a folder, not a video.</translation>
    </message>
    <message>
        <source>No es un archivo de vídeo (es una tubería o un dispositivo).</source>
        <translation>It is not a video file (it is a pipe or a device).</translation>
    </message>
    <message>
        <source>El vídeo no se puede leer.</source>
        <translation>The video cannot be read.</translation>
    </message>
    <message>
        <source>El archivo no es un vídeo MP4 o MOV.</source>
        <translation>The file is not an MP4 or MOV video.</translation>
    </message>
    <message>
        <source>El archivo no tiene imagen (solo sonido).</source>
        <translation>The file has no picture (sound only).</translation>
    </message>
    <message>
        <source>El vídeo no tiene fotogramas.</source>
        <translation>The video has no frames.</translation>
    </message>
    <message>
        <source>Los fotogramas del vídeo son demasiado grandes.</source>
        <translation>The video&apos;s frames are too large.</translation>
    </message>
    <message>
        <source>El vídeo está en un formato que no se puede descodificar.</source>
        <translation>The video is in a format that cannot be decoded.</translation>
    </message>
    <message>
        <source>El vídeo está dañado o cortado.</source>
        <translation>The video is damaged or cut short.</translation>
    </message>
    <message>
        <source>No se encuentra el módulo de vídeo.</source>
        <translation>The video module cannot be found.</translation>
    </message>
    <message>
        <source>El módulo de vídeo no se puede cargar.</source>
        <translation>The video module cannot be loaded.</translation>
    </message>
</context>
<context>
    <name>kintora::VideoPanel</name>
    <message>
        <source>Línea de tiempo</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Las flechas pasan de fotograma en fotograma; con Mayús, o Av Pág y Re Pág, de segundo en segundo; con Ctrl, al siguiente cambio de puntuación.</source>
        <translation>The arrows go frame by frame; with Shift, or Page Down and Page Up, second by second; with Ctrl, to the next change of score.</translation>
    </message>
    <message>
        <source>Fotogramas analizados</source>
        <translation>Frames analysed</translation>
    </message>
    <message>
        <source>Todos los fotogramas</source>
        <translation>Every frame</translation>
    </message>
    <message>
        <source>10 por segundo</source>
        <translation>10 a second</translation>
    </message>
    <message>
        <source>5 por segundo</source>
        <translation>5 a second</translation>
    </message>
    <message>
        <source>Anali&amp;zar el vídeo</source>
        <translation>Anal&amp;yse the video</translation>
    </message>
    <message>
        <source>Detener el aná&amp;lisis</source>
        <translation>Stop the ana&amp;lysis</translation>
    </message>
    <message>
        <source>Elegir al trabajador</source>
        <translation>Choose the worker</translation>
    </message>
    <message>
        <source>En un vídeo con varias personas: haga clic en el trabajador en el primer fotograma.</source>
        <translation>In a video of several people: click the worker on the first frame.</translation>
    </message>
    <message>
        <source>Ir a la peor postura</source>
        <translation>Go to the worst posture</translation>
    </message>
    <message>
        <source>Ir a la postura más mantenida</source>
        <translation>Go to the posture held longest</translation>
    </message>
    <message>
        <source>Usar este &amp;fotograma</source>
        <translation>Use this &amp;frame</translation>
    </message>
    <message>
        <source>El fotograma mostrado pasa a ser la foto del registro, con los puntos propuestos sin comprobar.</source>
        <translation>The frame shown becomes the record&apos;s photo, with the proposed points not yet checked.</translation>
    </message>
    <message>
        <source>Cerrar el vídeo</source>
        <translation>Close the video</translation>
    </message>
    <message>
        <source>Aceptar el uso muscular propuesto</source>
        <translation>Accept the proposed muscle use</translation>
    </message>
    <message>
        <source>%1: el vídeo está girado %2°; se ha enderezado.</source>
        <translation>%1: the video is turned %2°; it has been set upright.</translation>
    </message>
    <message>
        <source>No se puede abrir el vídeo %1.</source>
        <translation>The video %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Haga clic en el trabajador en el primer fotograma.</source>
        <translation>Click the worker on the first frame.</translation>
    </message>
    <message>
        <source>Abriendo el vídeo...</source>
        <translation>Opening the video...</translation>
    </message>
    <message>
        <source>El análisis seguirá a la persona elegida.</source>
        <translation>The analysis will follow the person chosen.</translation>
    </message>
    <message>
        <source>Analizando el vídeo...</source>
        <translation>Analysing the video...</translation>
    </message>
    <message>
        <source>Quedan unos %1 s</source>
        <translation>About %1 s left</translation>
    </message>
    <message>
        <source>Análisis detenido: se conservan los fotogramas analizados.</source>
        <translation>Analysis stopped: the frames analysed are kept.</translation>
    </message>
    <message>
        <source>Análisis terminado (fotogramas analizados: %1).</source>
        <translation>Analysis finished (frames analysed: %1).</translation>
    </message>
    <message>
        <source>No se puede analizar el vídeo: no se puede cargar el módulo de vídeo o el del modelo de postura.</source>
        <translation>The video cannot be analysed: the video module or the pose model&apos;s module cannot be loaded.</translation>
    </message>
    <message>
        <source>El análisis se ha detenido: %1</source>
        <translation>The analysis has stopped: %1</translation>
    </message>
    <message>
        <source>No se puede analizar el vídeo: no se encuentra el modelo de postura.</source>
        <translation>The video cannot be analysed: the pose model cannot be found.</translation>
    </message>
    <message>
        <source>No se puede analizar el vídeo: el modelo de postura no se puede leer.</source>
        <translation>The video cannot be analysed: the pose model cannot be read.</translation>
    </message>
    <message>
        <source>Ningún fotograma tiene puntuación: conteste antes el giro de la muñeca, las piernas, el uso muscular y la fuerza.</source>
        <translation>No frame has a score: first answer the wrist twist, the legs, the muscle use and the force.</translation>
    </message>
    <message>
        <source>Lado izquierdo</source>
        <translation>Left side</translation>
    </message>
    <message>
        <source>Lado derecho</source>
        <translation>Right side</translation>
    </message>
    <message>
        <source>nivel %1: %2 %</source>
        <translation>level %1: %2 %</translation>
    </message>
    <message>
        <source>Peor postura: %1 a los %2 s</source>
        <translation>Worst posture: %1 at %2 s</translation>
    </message>
    <message>
        <source>Postura más mantenida: %1 s desde los %2 s</source>
        <translation>Posture held longest: %1 s from %2 s</translation>
    </message>
    <message>
        <source>Ningún periodo de RULA 5 o más durante al menos un segundo.</source>
        <translation>No period of RULA 5 or more for at least a second.</translation>
    </message>
    <message>
        <source>%1–%2 s</source>
        <translation>%1–%2 s</translation>
    </message>
    <message>
        <source>RULA 5 o más durante al menos un segundo: %1</source>
        <translation>RULA 5 or more for at least a second: %1</translation>
    </message>
    <message>
        <source>Una postura mantenida más de un minuto.</source>
        <translation>A posture held more than a minute.</translation>
    </message>
    <message>
        <source>La peor postura se repite %1 veces por minuto.</source>
        <translation>The worst posture is repeated %1 times a minute.</translation>
    </message>
    <message>
        <source>El vídeo propone «Postura principalmente Estática» para el uso muscular.</source>
        <translation>The video proposes “Posture mainly static” for the muscle use.</translation>
    </message>
</context>
<context>
    <name>kintora::app::DraftBatchCommand</name>
    <message>
        <source>Borradores escritos en «%1»: %2 de %3 fotos.</source>
        <translation>Drafts written in “%1”: %2 of %3 photos.</translation>
    </message>
    <message>
        <source>Se ha detenido antes de terminar: las demás fotos no se han tratado.</source>
        <translation>Stopped before the end: the other photos were not handled.</translation>
    </message>
    <message>
        <source>Fotos de las nuevas evaluaciones</source>
        <translation>Photos of the new assessments</translation>
    </message>
    <message>
        <source>Fotos (*.jpg *.jpeg *.png)</source>
        <translation>Photos (*.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>Identificación de las fotos (CSV, opcional: Cancelar para ninguna)</source>
        <translation>Identification of the photos (CSV, optional: Cancel for none)</translation>
    </message>
    <message>
        <source>Archivos CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Carpeta de los borradores</source>
        <translation>Folder for the drafts</translation>
    </message>
    <message>
        <source>Escribiendo los borradores...</source>
        <translation>Writing the drafts...</translation>
    </message>
    <message>
        <source>Detener</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Deteniendo...</source>
        <translation>Stopping...</translation>
    </message>
    <message>
        <source>(y %1 más: véanse los detalles)</source>
        <translation>(and %1 more: see the details)</translation>
    </message>
</context>
<context>
    <name>kintora::app::RecordMenu</name>
    <message>
        <source>¿Guardar los cambios de la evaluación?</source>
        <translation>Save the changes to the assessment?</translation>
    </message>
    <message>
        <source>&amp;Guardar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Descartar</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Des&amp;hacer</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Des&amp;hacer: %1</source>
        <comment>%1: what is undone</comment>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>Rehac&amp;er</source>
        <translation>R&amp;edo</translation>
    </message>
    <message>
        <source>Rehac&amp;er: %1</source>
        <comment>%1: what is redone</comment>
        <translation>R&amp;edo: %1</translation>
    </message>
</context>
<context>
    <name>kintora::app::RecordReports</name>
    <message>
        <source>Elegir evaluaciones</source>
        <translation>Choose assessments</translation>
    </message>
    <message>
        <source>informe-puesto</source>
        <translation>job-report</translation>
    </message>
    <message>
        <source>Elija dos evaluaciones del mismo puesto: la de antes y la de después del cambio.</source>
        <translation>Choose two assessments of the same job: the one before the change and the one after it.</translation>
    </message>
    <message>
        <source>antes-y-despues</source>
        <translation>before-and-after</translation>
    </message>
    <message>
        <source>«%1» (%2, %3)</source>
        <translation>“%1” (%2, %3)</translation>
    </message>
    <message>
        <source>sin empresa</source>
        <translation>no company</translation>
    </message>
    <message>
        <source>sin puesto</source>
        <translation>no workstation</translation>
    </message>
    <message>
        <source>Antes y después</source>
        <translation>Before and after</translation>
    </message>
    <message>
        <source>Las dos evaluaciones no son del mismo puesto: %1 y %2. Una comparación de antes y después es de un mismo puesto de trabajo.</source>
        <translation>The two assessments are not of the same job: %1 and %2. A before-and-after comparison is of one and the same workstation.</translation>
    </message>
    <message>
        <source>Comparar igualmente</source>
        <translation>Compare anyway</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kintora::app::Recovery</name>
    <message>
        <source>Copia de recuperación no disponible</source>
        <translation>Recovery copy unavailable</translation>
    </message>
    <message>
        <source>dd/MM/yyyy HH:mm</source>
        <comment>the date and time of a recovery copy</comment>
        <translation>yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>Kintora se cerró sin guardar la evaluación del %1. ¿Recuperarla?</source>
        <translation>Kintora closed without saving the assessment of %1. Recover it?</translation>
    </message>
    <message>
        <source>&amp;Recuperar</source>
        <translation>&amp;Recover</translation>
    </message>
    <message>
        <source>&amp;Descartar</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>Kintora se cerró sin guardar la evaluación (%1) del %2. ¿Recuperarla?</source>
        <comment>%1: the worker and the side; %2: the date and time of the copy</comment>
        <translation>Kintora closed without saving the assessment (%1) of %2. Recover it?</translation>
    </message>
    <message>
        <source>&amp;Más tarde</source>
        <comment>keep a recovery copy to be offered at the next start</comment>
        <translation>&amp;Later</translation>
    </message>
</context>
<context>
    <name>kintora::catalog</name>
    <message>
        <source>No se puede exportar «%1»: %2.</source>
        <translation>Cannot export “%1”: %2.</translation>
    </message>
    <message>
        <source>No se puede leer la carpeta «%1»: %2.</source>
        <translation>Cannot read the folder “%1”: %2.</translation>
    </message>
    <message>
        <source>no existe</source>
        <translation>it does not exist</translation>
    </message>
    <message>
        <source>no es una carpeta</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>no tiene permiso de lectura</source>
        <translation>there is no permission to read it</translation>
    </message>
    <message>
        <source>No se puede abrir la evaluación «%1»: %2.</source>
        <translation>Cannot open the assessment “%1”: %2.</translation>
    </message>
    <message>
        <source>No se puede puntuar la evaluación «%1»: %2.</source>
        <translation>Cannot score the assessment “%1”: %2.</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Puesto de trabajo</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Tarea</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Trabajador</source>
        <translation>Worker</translation>
    </message>
    <message>
        <source>Evaluador</source>
        <translation>Evaluator</translation>
    </message>
    <message>
        <source>Fecha</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lado</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Observaciones</source>
        <translation>Observations</translation>
    </message>
    <message>
        <source>Nivel de actuación</source>
        <translation>Action level</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Puntos sin comprobar</source>
        <translation>Unchecked points</translation>
    </message>
    <message>
        <source>Archivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>una comilla no está cerrada (línea %1)</source>
        <translation>a quote is not closed (line %1)</translation>
    </message>
    <message>
        <source>no se encuentra el modelo de postura</source>
        <translation>the pose model cannot be found</translation>
    </message>
    <message>
        <source>el modelo de postura no se puede leer</source>
        <translation>the pose model cannot be read</translation>
    </message>
    <message>
        <source>la foto no se puede analizar</source>
        <translation>the photo cannot be analysed</translation>
    </message>
    <message>
        <source>se ha detenido</source>
        <translation>it was stopped</translation>
    </message>
    <message>
        <source>no se ha encontrado a nadie en la foto</source>
        <translation>nobody was found on the photo</translation>
    </message>
    <message>
        <source>No se puede hacer el borrador de la foto «%1»: %2.</source>
        <translation>Cannot make the draft of the photo “%1”: %2.</translation>
    </message>
    <message>
        <source>No se pueden proponer los puntos: %1.</source>
        <translation>Cannot propose the points: %1.</translation>
    </message>
    <message>
        <source>no se encuentra el módulo del modelo de postura</source>
        <translation>the pose model&apos;s module cannot be found</translation>
    </message>
    <message>
        <source>el módulo del modelo de postura no se puede cargar</source>
        <translation>the pose model&apos;s module cannot be loaded</translation>
    </message>
    <message>
        <source>No se puede leer «%1»: no es texto UTF-8.</source>
        <translation>Cannot read “%1”: it is not UTF-8 text.</translation>
    </message>
    <message>
        <source>No se puede leer «%1»: %2.</source>
        <translation>Cannot read “%1”: %2.</translation>
    </message>
    <message>
        <source>«%1», línea %2: %3.</source>
        <translation>“%1”, line %2: %3.</translation>
    </message>
    <message>
        <source>tiene %1 columnas en lugar de %2</source>
        <translation>it has %1 columns instead of %2</translation>
    </message>
    <message>
        <source>falta el archivo de la foto</source>
        <translation>the photo file is missing</translation>
    </message>
    <message>
        <source>el lado «%1» no es «derecho» ni «izquierdo»</source>
        <translation>the side “%1” is neither “derecho” nor “izquierdo”</translation>
    </message>
    <message>
        <source>un campo tiene más de %1 caracteres</source>
        <translation>a field has more than %1 characters</translation>
    </message>
    <message>
        <source>la foto «%1» ya está en la línea %2</source>
        <translation>the photo “%1” is already on line %2</translation>
    </message>
    <message>
        <source>No se puede leer «%1»: ocupa más de %2 MiB.</source>
        <translation>Cannot read “%1”: it takes more than %2 MiB.</translation>
    </message>
    <message>
        <source>No se pueden escribir borradores en «%1»: %2.</source>
        <translation>Cannot write drafts in “%1”: %2.</translation>
    </message>
    <message>
        <source>no tiene permiso de escritura</source>
        <translation>there is no permission to write to it</translation>
    </message>
</context>
<context>
    <name>kintora::files</name>
    <message>
        <source>no existe</source>
        <translation>it does not exist</translation>
    </message>
    <message>
        <source>la ruta pasa por un archivo como si fuera una carpeta</source>
        <translation>the path goes through a file as if it were a folder</translation>
    </message>
    <message>
        <source>no hay permiso para leer el archivo</source>
        <translation>there is no permission to read the file</translation>
    </message>
    <message>
        <source>es una carpeta</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>no es un archivo normal</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>el nombre del archivo no es válido</source>
        <translation>the file name is not valid</translation>
    </message>
    <message>
        <source>el nombre del archivo es demasiado largo</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>los enlaces simbólicos de la ruta forman un bucle</source>
        <translation>the symbolic links in the path form a loop</translation>
    </message>
    <message>
        <source>hay demasiados archivos abiertos</source>
        <translation>too many files are open</translation>
    </message>
    <message>
        <source>no hay memoria suficiente</source>
        <translation>there is not enough memory</translation>
    </message>
    <message>
        <source>el disco no se puede leer (error de entrada y salida)</source>
        <translation>the disk cannot be read (input/output error)</translation>
    </message>
    <message>
        <source>no se puede leer (error del sistema %1)</source>
        <translation>it cannot be read (system error %1)</translation>
    </message>
    <message>
        <source>la carpeta no existe</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>no hay permiso para escribir en la carpeta</source>
        <translation>there is no permission to write in the folder</translation>
    </message>
    <message>
        <source>no hay permiso para escribir el archivo</source>
        <translation>there is no permission to write the file</translation>
    </message>
    <message>
        <source>no se pudo escribir entero (puede que el disco esté lleno)</source>
        <translation>it could not be written whole (the disk may be full)</translation>
    </message>
    <message>
        <source>no se puede escribir</source>
        <translation>it cannot be written</translation>
    </message>
</context>
<context>
    <name>kintora::overview</name>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Puesto</source>
        <translation>Workstation</translation>
    </message>
    <message>
        <source>Tarea</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Trabajador</source>
        <translation>Worker</translation>
    </message>
    <message>
        <source>Lado</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Fecha</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Evaluador</source>
        <translation>Evaluator</translation>
    </message>
    <message>
        <source>Puntuación final</source>
        <translation>Grand score</translation>
    </message>
    <message>
        <source>Nivel de actuación</source>
        <translation>Action level</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Problema</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Archivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Sí</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>an action level&apos;s text, then its colour&apos;s name</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Comprobación</source>
        <translation>Checking</translation>
    </message>
    <message>
        <source>sin comprobar</source>
        <comment>points proposed and never checked</comment>
        <translation>unchecked</translation>
    </message>
    <message>
        <source>sin revisar</source>
        <translation>not reviewed</translation>
    </message>
</context>
<context>
    <name>kintora::overview::OverviewWindow</name>
    <message>
        <source>Evaluaciones de una carpeta</source>
        <translation>Assessments in a folder</translation>
    </message>
    <message>
        <source>&amp;Carpeta:</source>
        <translation>&amp;Folder:</translation>
    </message>
    <message>
        <source>Carpeta</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>&amp;Elegir carpeta...</source>
        <translation>&amp;Choose folder...</translation>
    </message>
    <message>
        <source>&amp;Actualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Filtrar:</source>
        <translation>F&amp;ilter:</translation>
    </message>
    <message>
        <source>Filtrar por texto</source>
        <translation>Filter by text</translation>
    </message>
    <message>
        <source>Filtrar por nivel de actuación</source>
        <translation>Filter by action level</translation>
    </message>
    <message>
        <source>Todos los niveles</source>
        <translation>All levels</translation>
    </message>
    <message>
        <source>Nivel %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>Sin puntuación</source>
        <translation>No score</translation>
    </message>
    <message>
        <source>A&amp;grupar por empresa y puesto</source>
        <translation>&amp;Group by company and workstation</translation>
    </message>
    <message>
        <source>Evaluaciones</source>
        <translation>Assessments</translation>
    </message>
    <message>
        <source>Lectura de la carpeta</source>
        <translation>Reading the folder</translation>
    </message>
    <message>
        <source>A&amp;brir</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Nueva en el mismo puesto</source>
        <translation>&amp;New at the same workstation</translation>
    </message>
    <message>
        <source>E&amp;xportar CSV...</source>
        <translation>E&amp;xport CSV...</translation>
    </message>
    <message>
        <source>Ce&amp;rrar</source>
        <translation>Clo&amp;se</translation>
    </message>
    <message>
        <source>Carpeta de las evaluaciones</source>
        <translation>Folder of the assessments</translation>
    </message>
    <message>
        <source>Exportar CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Tablas CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Leyendo la carpeta...</source>
        <translation>Reading the folder...</translation>
    </message>
    <message>
        <source>Leyendo %1 de %2 evaluaciones...</source>
        <translation>Reading %1 of %2 assessments...</translation>
    </message>
    <message>
        <source>evaluaciones</source>
        <comment>the proposed name of an exported table</comment>
        <translation>assessments</translation>
    </message>
    <message>
        <source>Ni&amp;vel:</source>
        <translation>Le&amp;vel:</translation>
    </message>
    <message>
        <source>Evaluaciones: %1</source>
        <translation>Assessments: %1</translation>
    </message>
    <message>
        <source>; no se pueden leer: %1</source>
        <translation>; unreadable: %1</translation>
    </message>
    <message>
        <source>Exportadas a «%1» (evaluaciones: %2).</source>
        <translation>Exported to “%1” (assessments: %2).</translation>
    </message>
    <message>
        <source>Exportar &amp;hoja de cálculo...</source>
        <translation>Export spreads&amp;heet...</translation>
    </message>
    <message>
        <source>&amp;Informe del puesto...</source>
        <translation>&amp;Job report...</translation>
    </message>
    <message>
        <source>Antes y &amp;después...</source>
        <translation>&amp;Before and after...</translation>
    </message>
    <message>
        <source>Exportar hoja de cálculo</source>
        <translation>Export spreadsheet</translation>
    </message>
    <message>
        <source>Hojas de cálculo (*.xlsx)</source>
        <translation>Spreadsheets (*.xlsx)</translation>
    </message>
</context>
<context>
    <name>kintora::photo</name>
    <message>
        <source>el archivo está vacío</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>el archivo ocupa más de %1 MB</source>
        <translation>the file is larger than %1 MB</translation>
    </message>
    <message>
        <source>no es una imagen JPEG ni PNG</source>
        <translation>it is neither a JPEG nor a PNG image</translation>
    </message>
    <message>
        <source>no es una imagen JPEG</source>
        <translation>it is not a JPEG image</translation>
    </message>
    <message>
        <source>la imagen está cortada: faltan sus últimos datos</source>
        <translation>the image is cut short: its last data are missing</translation>
    </message>
    <message>
        <source>la imagen está dañada por dentro: parte de sus datos no se puede leer</source>
        <translation>the image is damaged inside: part of its data cannot be read</translation>
    </message>
    <message>
        <source>el bloque EXIF de la imagen está dañado y no dice qué lado de la foto va arriba</source>
        <translation>the image&apos;s EXIF block is damaged and does not say which side of the photo is up</translation>
    </message>
    <message>
        <source>la imagen tiene más de %1 megapíxeles</source>
        <translation>the image has more than %1 megapixels</translation>
    </message>
    <message>
        <source>la imagen mide más de %1 píxeles de lado</source>
        <translation>the image is more than %1 pixels on a side</translation>
    </message>
    <message>
        <source>la imagen ocupa más de %1 MB</source>
        <translation>the image is larger than %1 MB</translation>
    </message>
    <message>
        <source>los datos de la imagen están dañados</source>
        <translation>the image&apos;s data are damaged</translation>
    </message>
    <message>
        <source>No se puede abrir la foto «%1»: %2.</source>
        <translation>Cannot open the photo “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>kintora::posture</name>
    <message>
        <source>Hombro</source>
        <translation>Shoulder</translation>
    </message>
    <message>
        <source>Haga clic en el hombro</source>
        <translation>Click on the shoulder</translation>
    </message>
    <message>
        <source>compruebe el hombro</source>
        <translation>check the shoulder</translation>
    </message>
    <message>
        <source>Codo</source>
        <translation>Elbow</translation>
    </message>
    <message>
        <source>Haga clic en el codo</source>
        <translation>Click on the elbow</translation>
    </message>
    <message>
        <source>compruebe el codo</source>
        <translation>check the elbow</translation>
    </message>
    <message>
        <source>Muñeca</source>
        <translation>Wrist</translation>
    </message>
    <message>
        <source>Haga clic en la muñeca</source>
        <translation>Click on the wrist</translation>
    </message>
    <message>
        <source>compruebe la muñeca</source>
        <translation>check the wrist</translation>
    </message>
    <message>
        <source>Nudillos</source>
        <translation>Knuckles</translation>
    </message>
    <message>
        <source>Haga clic en los nudillos</source>
        <translation>Click on the knuckles</translation>
    </message>
    <message>
        <source>compruebe los nudillos</source>
        <translation>check the knuckles</translation>
    </message>
    <message>
        <source>Cadera</source>
        <translation>Hip</translation>
    </message>
    <message>
        <source>Haga clic en la cadera</source>
        <translation>Click on the hip</translation>
    </message>
    <message>
        <source>compruebe la cadera</source>
        <translation>check the hip</translation>
    </message>
    <message>
        <source>Rodilla</source>
        <translation>Knee</translation>
    </message>
    <message>
        <source>Haga clic en la rodilla</source>
        <translation>Click on the knee</translation>
    </message>
    <message>
        <source>compruebe la rodilla</source>
        <translation>check the knee</translation>
    </message>
    <message>
        <source>Oreja</source>
        <translation>Ear</translation>
    </message>
    <message>
        <source>Haga clic en la oreja</source>
        <translation>Click on the ear</translation>
    </message>
    <message>
        <source>compruebe la oreja</source>
        <translation>check the ear</translation>
    </message>
    <message>
        <source>Otro hombro</source>
        <translation>Other shoulder</translation>
    </message>
    <message>
        <source>Haga clic en el otro hombro</source>
        <translation>Click on the other shoulder</translation>
    </message>
    <message>
        <source>compruebe el otro hombro</source>
        <translation>check the other shoulder</translation>
    </message>
    <message>
        <source>Otra cadera</source>
        <translation>Other hip</translation>
    </message>
    <message>
        <source>Haga clic en la otra cadera</source>
        <translation>Click on the other hip</translation>
    </message>
    <message>
        <source>compruebe la otra cadera</source>
        <translation>check the other hip</translation>
    </message>
    <message>
        <source>Lateral derecho</source>
        <translation>Right side</translation>
    </message>
    <message>
        <source>Lateral izquierdo</source>
        <translation>Left side</translation>
    </message>
    <message>
        <source>Frontal</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Flexión del tronco</source>
        <translation>Trunk flexion</translation>
    </message>
    <message>
        <source>Flexión del cuello</source>
        <translation>Neck flexion</translation>
    </message>
    <message>
        <source>Flexión del brazo</source>
        <translation>Upper arm flexion</translation>
    </message>
    <message>
        <source>Abducción del brazo</source>
        <translation>Upper arm abduction</translation>
    </message>
    <message>
        <source>Flexión del codo</source>
        <translation>Elbow flexion</translation>
    </message>
    <message>
        <source>Flexión de la muñeca</source>
        <translation>Wrist flexion</translation>
    </message>
    <message>
        <source>Brazo</source>
        <translation>Upper arm</translation>
    </message>
    <message>
        <source>Antebrazo</source>
        <translation>Lower arm</translation>
    </message>
    <message>
        <source>Lateralización de la muñeca</source>
        <translation>Wrist twist</translation>
    </message>
    <message>
        <source>Cuello</source>
        <translation>Neck</translation>
    </message>
    <message>
        <source>Tronco</source>
        <translation>Trunk</translation>
    </message>
    <message>
        <source>Piernas</source>
        <translation>Legs</translation>
    </message>
    <message>
        <source>%1° de aducción</source>
        <translation>%1° of adduction</translation>
    </message>
    <message>
        <source>%1° de abducción</source>
        <translation>%1° of abduction</translation>
    </message>
    <message>
        <source>%1° de extensión</source>
        <translation>%1° of extension</translation>
    </message>
    <message>
        <source>%1° de flexión</source>
        <translation>%1° of flexion</translation>
    </message>
    <message>
        <source>Tronco erguido: la opción 1 incluye estar de pie sin inclinarse.</source>
        <translation>Trunk upright: option 1 includes standing without leaning.</translation>
    </message>
    <message>
        <source>Tronco inclinado hacia atrás, sin flexión: se puntúa con la opción 1, como estar de pie erguido.</source>
        <translation>Trunk leaning back, not flexed: it scores option 1, as standing upright does.</translation>
    </message>
    <message>
        <source>Foto lateral: con el pulgar hacia arriba, no distingue la flexión de la muñeca de su desviación radial o cubital.</source>
        <translation>Side photo: with the thumb pointing up, it cannot tell the wrist&apos;s flexion from its radial or ulnar deviation.</translation>
    </message>
    <message>
        <source>Foto frontal: se mide la separación del brazo; si el brazo está adelantado o atrasado, la foto no lo muestra: compruébelo de lado.</source>
        <translation>Front photo: it measures the arm&apos;s separation from the trunk; if the arm is raised forward or held back, the photo does not show it: check it from the side.</translation>
    </message>
    <message>
        <source>hombro</source>
        <translation>shoulder</translation>
    </message>
    <message>
        <source>codo</source>
        <translation>elbow</translation>
    </message>
    <message>
        <source>muñeca</source>
        <translation>wrist</translation>
    </message>
    <message>
        <source>nudillos</source>
        <translation>knuckles</translation>
    </message>
    <message>
        <source>cadera</source>
        <translation>hip</translation>
    </message>
    <message>
        <source>rodilla</source>
        <translation>knee</translation>
    </message>
    <message>
        <source>oreja</source>
        <translation>ear</translation>
    </message>
    <message>
        <source>otro hombro</source>
        <translation>other shoulder</translation>
    </message>
    <message>
        <source>otra cadera</source>
        <translation>other hip</translation>
    </message>
    <message>
        <source>sin comprobar: %1</source>
        <comment>%1: joints (codo, muñeca)</comment>
        <translation>not checked: %1</translation>
    </message>
</context>
<context>
    <name>kintora::record</name>
    <message>
        <source>el valor de «%1» no es válido</source>
        <translation>the value of “%1” is not valid</translation>
    </message>
    <message>
        <source>falta «%1»</source>
        <translation>“%1” is missing</translation>
    </message>
    <message>
        <source>«%1» tiene más de %2 caracteres</source>
        <translation>“%1” has more than %2 characters</translation>
    </message>
    <message>
        <source>el archivo está vacío</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>no es JSON válido (línea %1, columna %2): %3</source>
        <translation>it is not valid JSON (line %1, column %2): %3</translation>
    </message>
    <message>
        <source>no es una evaluación de Kintora</source>
        <translation>it is not a Kintora assessment</translation>
    </message>
    <message>
        <source>es de una versión más nueva (%1) de Kintora</source>
        <translation>it comes from a newer version (%1) of Kintora</translation>
    </message>
    <message>
        <source>No se puede abrir la evaluación «%1»: %2.</source>
        <translation>Cannot open the assessment “%1”: %2.</translation>
    </message>
    <message>
        <source>No se puede leer la evaluación: %1.</source>
        <translation>Cannot read the assessment: %1.</translation>
    </message>
    <message>
        <source>No se puede guardar la evaluación «%1»: %2.</source>
        <translation>Cannot save the assessment “%1”: %2.</translation>
    </message>
    <message>
        <source>informe-rula-</source>
        <comment>the start of a report&apos;s file name</comment>
        <translation>rula-report-</translation>
    </message>
    <message>
        <source>evaluacion-rula</source>
        <comment>a file name</comment>
        <translation>rula-assessment</translation>
    </message>
    <message>
        <source>Derecho</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Lado derecho</source>
        <translation>Right side</translation>
    </message>
    <message>
        <source>derecho</source>
        <comment>the end of a file name: the right side</comment>
        <translation>right</translation>
    </message>
    <message>
        <source>Izquierdo</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Lado izquierdo</source>
        <translation>Left side</translation>
    </message>
    <message>
        <source>izquierdo</source>
        <comment>the end of a file name: the left side</comment>
        <translation>left</translation>
    </message>
    <message>
        <source>Sin indicar</source>
        <translation>Not stated</translation>
    </message>
    <message>
        <source>un objeto no termina con «}» donde debe</source>
        <translation>an object does not end with “}” where it should</translation>
    </message>
    <message>
        <source>falta «:» tras un nombre</source>
        <translation>a name is not followed by “:”</translation>
    </message>
    <message>
        <source>falta «]» al final de una lista</source>
        <translation>a list lacks its closing “]”</translation>
    </message>
    <message>
        <source>falta «,» entre dos valores</source>
        <translation>a “,” is missing between two values</translation>
    </message>
    <message>
        <source>hay un valor no válido</source>
        <translation>a value is not valid</translation>
    </message>
    <message>
        <source>el texto acaba en medio de un número</source>
        <translation>the text ends in the middle of a number</translation>
    </message>
    <message>
        <source>hay un número no válido</source>
        <translation>a number is not valid</translation>
    </message>
    <message>
        <source>hay una secuencia de escape no válida</source>
        <translation>an escape sequence is not valid</translation>
    </message>
    <message>
        <source>hay texto que no es UTF-8 válido</source>
        <translation>some text is not valid UTF-8</translation>
    </message>
    <message>
        <source>falta la comilla que cierra un texto</source>
        <translation>a string lacks its closing quotation mark</translation>
    </message>
    <message>
        <source>se esperaba un objeto</source>
        <translation>an object was expected</translation>
    </message>
    <message>
        <source>tiene demasiados niveles anidados</source>
        <translation>it is nested too deeply</translation>
    </message>
    <message>
        <source>es demasiado grande</source>
        <translation>it is too large</translation>
    </message>
    <message>
        <source>sobra texto tras el final</source>
        <translation>there is text after the end</translation>
    </message>
    <message>
        <source>no se puede interpretar</source>
        <translation>it cannot be parsed</translation>
    </message>
    <message>
        <source>el punto «%1» está fuera de la foto</source>
        <translation>the point “%1” is outside the photo</translation>
    </message>
    <message>
        <source>la foto («%1») no se puede leer: %2</source>
        <translation>the photo (“%1”) cannot be read: %2</translation>
    </message>
    <message>
        <source>«%1» y «%2» no son el tamaño de la foto, que es de %3 × %4</source>
        <translation>“%1” and “%2” are not the size of the photo, which is %3 × %4</translation>
    </message>
    <message>
        <source>la vista «%1» de «%2» no existe</source>
        <translation>the view “%1” of “%2” does not exist</translation>
    </message>
    <message>
        <source>ocupa más de %1 MiB</source>
        <translation>it is larger than %1 MiB</translation>
    </message>
    <message>
        <source>ocupa más de %1 MiB sin contar la foto</source>
        <translation>it is larger than %1 MiB without its photo</translation>
    </message>
    <message>
        <source>Lado evaluado: derecho</source>
        <translation>Side assessed: right</translation>
    </message>
    <message>
        <source>Lado evaluado: izquierdo</source>
        <translation>Side assessed: left</translation>
    </message>
    <message>
        <source>Lado evaluado: sin indicar</source>
        <translation>Side assessed: not given</translation>
    </message>
    <message>
        <source>lado derecho</source>
        <comment>the side assessed, after the worker&apos;s name</comment>
        <translation>right side</translation>
    </message>
    <message>
        <source>lado izquierdo</source>
        <comment>the side assessed, after the worker&apos;s name</comment>
        <translation>left side</translation>
    </message>
</context>
<context>
    <name>kintora::record::Document</name>
    <message>
        <source>cambiar el giro de la muñeca</source>
        <translation>change the wrist twist</translation>
    </message>
    <message>
        <source>cambiar la posición del brazo</source>
        <translation>change the upper arm position</translation>
    </message>
    <message>
        <source>cambiar la posición del antebrazo</source>
        <translation>change the lower arm position</translation>
    </message>
    <message>
        <source>cambiar la posición de la muñeca</source>
        <translation>change the wrist position</translation>
    </message>
    <message>
        <source>cambiar la posición del cuello</source>
        <translation>change the neck position</translation>
    </message>
    <message>
        <source>cambiar la posición del tronco</source>
        <translation>change the trunk position</translation>
    </message>
    <message>
        <source>cambiar la posición de las piernas</source>
        <translation>change the legs position</translation>
    </message>
    <message>
        <source>cambiar la contracción estática del músculo</source>
        <translation>change the static muscle use</translation>
    </message>
    <message>
        <source>cambiar las fuerzas</source>
        <translation>change the force or load</translation>
    </message>
    <message>
        <source>cambiar las respuestas</source>
        <translation>change the answers</translation>
    </message>
    <message>
        <source>el hombro</source>
        <comment>a joint, after a verb</comment>
        <translation>the shoulder</translation>
    </message>
    <message>
        <source>el codo</source>
        <comment>a joint, after a verb</comment>
        <translation>the elbow</translation>
    </message>
    <message>
        <source>la muñeca</source>
        <comment>a joint, after a verb</comment>
        <translation>the wrist</translation>
    </message>
    <message>
        <source>los nudillos</source>
        <comment>a joint, after a verb</comment>
        <translation>the knuckles</translation>
    </message>
    <message>
        <source>la cadera</source>
        <comment>a joint, after a verb</comment>
        <translation>the hip</translation>
    </message>
    <message>
        <source>la rodilla</source>
        <comment>a joint, after a verb</comment>
        <translation>the knee</translation>
    </message>
    <message>
        <source>la oreja</source>
        <comment>a joint, after a verb</comment>
        <translation>the ear</translation>
    </message>
    <message>
        <source>el otro hombro</source>
        <comment>a joint, after a verb</comment>
        <translation>the other shoulder</translation>
    </message>
    <message>
        <source>la otra cadera</source>
        <comment>a joint, after a verb</comment>
        <translation>the other hip</translation>
    </message>
    <message>
        <source>colocar %1</source>
        <comment>%1: a joint (el codo)</comment>
        <translation>place %1</translation>
    </message>
    <message>
        <source>quitar %1</source>
        <comment>%1: a joint (el codo)</comment>
        <translation>remove %1</translation>
    </message>
    <message>
        <source>mover %1</source>
        <comment>%1: a joint (el codo)</comment>
        <translation>move %1</translation>
    </message>
    <message>
        <source>mover los puntos</source>
        <translation>move the points</translation>
    </message>
    <message>
        <source>cambiar la vertical</source>
        <translation>change the vertical</translation>
    </message>
    <message>
        <source>cambiar la vista y los puntos</source>
        <translation>change the view and the points</translation>
    </message>
    <message>
        <source>cambiar la vista</source>
        <translation>change the view</translation>
    </message>
    <message>
        <source>poner la foto</source>
        <translation>add the photo</translation>
    </message>
    <message>
        <source>cambiar la foto</source>
        <translation>change the photo</translation>
    </message>
    <message>
        <source>cambiar el difuminado de la cara</source>
        <translation>change the face blur</translation>
    </message>
    <message>
        <source>cambiar los datos de la evaluación</source>
        <translation>change the assessment details</translation>
    </message>
    <message>
        <source>quitar la foto</source>
        <translation>remove the photo</translation>
    </message>
    <message>
        <source>confirmar %1</source>
        <comment>%1: a joint (el codo)</comment>
        <translation>confirm %1</translation>
    </message>
    <message>
        <source>confirmar los puntos</source>
        <translation>confirm the points</translation>
    </message>
    <message>
        <source>tomar las respuestas de la foto</source>
        <translation>take the answers from the photo</translation>
    </message>
    <message>
        <source>usar el fotograma del vídeo</source>
        <translation>use the video frame</translation>
    </message>
    <message>
        <source>quitar el vídeo</source>
        <translation>remove the video</translation>
    </message>
</context>
<context>
    <name>kintora::report</name>
    <message>
        <source>sin respuesta</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Evaluación RULA</source>
        <translation>RULA assessment</translation>
    </message>
    <message>
        <source>Informe: </source>
        <translation>Report: </translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Puesto de trabajo:</source>
        <translation>Workstation:</translation>
    </message>
    <message>
        <source>Tarea:</source>
        <translation>Task:</translation>
    </message>
    <message>
        <source>Trabajador:</source>
        <translation>Worker:</translation>
    </message>
    <message>
        <source>Evaluador:</source>
        <translation>Evaluator:</translation>
    </message>
    <message>
        <source>Fecha:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Sin respuesta</source>
        <translation>No answer</translation>
    </message>
    <message>
        <source>Respuestas</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Músculo</source>
        <translation>Muscle use</translation>
    </message>
    <message>
        <source>Fuerza</source>
        <translation>Force</translation>
    </message>
    <message>
        <source>Puntuaciones</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>Grupo A</source>
        <translation>Group A</translation>
    </message>
    <message>
        <source>Puntuación postura A</source>
        <translation>Posture score A</translation>
    </message>
    <message>
        <source>Puntuación C</source>
        <translation>Score C</translation>
    </message>
    <message>
        <source>Grupo B</source>
        <translation>Group B</translation>
    </message>
    <message>
        <source>Puntuación postura B</source>
        <translation>Posture score B</translation>
    </message>
    <message>
        <source>Puntuación D</source>
        <translation>Score D</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Observaciones</source>
        <translation>Observations</translation>
    </message>
    <message>
        <source>Registro: </source>
        <translation>Record: </translation>
    </message>
    <message>
        <source>d &apos;de&apos; MMMM &apos;de&apos; yyyy, HH:mm</source>
        <comment>when the report was written</comment>
        <translation>d MMMM yyyy, HH:mm</translation>
    </message>
    <message>
        <source>d &apos;de&apos; MMMM &apos;de&apos; yyyy</source>
        <comment>the assessment&apos;s date</comment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>No se pudo guardar el informe &quot;%1&quot;: %2</source>
        <translation>The report &quot;%1&quot; could not be saved: %2</translation>
    </message>
    <message>
        <source>No se pudo imprimir el informe: %1</source>
        <translation>The report could not be printed: %1</translation>
    </message>
    <message>
        <source>Imprimir informe</source>
        <translation>Print report</translation>
    </message>
    <message>
        <source>mínima</source>
        <translation>lowest</translation>
    </message>
    <message>
        <source>baja</source>
        <translation>low</translation>
    </message>
    <message>
        <source>alta</source>
        <translation>high</translation>
    </message>
    <message>
        <source>máxima</source>
        <translation>highest</translation>
    </message>
    <message>
        <source>Puntuación de cada parte en su rango:</source>
        <translation>Each part&apos;s score within its range:</translation>
    </message>
    <message>
        <source>falta el módulo de impresión %1</source>
        <translation>the printing module %1 is missing</translation>
    </message>
    <message>
        <source>el módulo de impresión %1 no se puede cargar</source>
        <translation>the printing module %1 cannot be loaded</translation>
    </message>
    <message>
        <source>%1 no es un módulo de impresión de Kintora</source>
        <translation>%1 is not a Kintora printing module</translation>
    </message>
    <message>
        <source>el módulo de impresión %1 es de otra versión de Kintora</source>
        <translation>the printing module %1 belongs to another version of Kintora</translation>
    </message>
    <message>
        <source>La impresión no está disponible: %1</source>
        <translation>Printing is not available: %1</translation>
    </message>
    <message>
        <source>Medido en la foto: %1</source>
        <translation>Measured on the photo: %1</translation>
    </message>
    <message>
        <source>(cerca del límite de %1)</source>
        <translation>(near the limit of %1)</translation>
    </message>
    <message>
        <source>Foto de la postura</source>
        <translation>Photo of the posture</translation>
    </message>
    <message>
        <source>Vista:</source>
        <translation>View:</translation>
    </message>
    <message>
        <source>La cara está difuminada.</source>
        <translation>The face is blurred.</translation>
    </message>
    <message>
        <source>no se pudo pintar la página</source>
        <translation>the page could not be painted</translation>
    </message>
    <message>
        <source>no se pudo terminar la página</source>
        <translation>the page could not be finished</translation>
    </message>
    <message>
        <source>ninguna página del informe está en el intervalo elegido</source>
        <translation>none of the report&apos;s pages is in the range chosen</translation>
    </message>
    <message>
        <source>no se pudo empezar la página siguiente</source>
        <translation>the next page could not be started</translation>
    </message>
    <message>
        <source>página %1 de %2</source>
        <translation>page %1 of %2</translation>
    </message>
    <message>
        <source>Lado:</source>
        <translation>Side:</translation>
    </message>
    <message>
        <source>Registro:</source>
        <translation>Record:</translation>
    </message>
    <message>
        <source>Sin foto</source>
        <translation>No photo</translation>
    </message>
    <message>
        <source>Antes y después</source>
        <translation>Before and after</translation>
    </message>
    <message>
        <source>Antes</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>Después</source>
        <translation>After</translation>
    </message>
    <message>
        <source>cambia</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>Nivel de actuación</source>
        <translation>Action level</translation>
    </message>
    <message>
        <source>Fotos de la postura</source>
        <translation>Photos of the posture</translation>
    </message>
    <message>
        <source>En negrita, lo que cambia.</source>
        <translation>In bold, what changed.</translation>
    </message>
    <message>
        <source>(sin tarea)</source>
        <translation>(no task)</translation>
    </message>
    <message>
        <source>sin puntuación</source>
        <translation>no score</translation>
    </message>
    <message>
        <source>= lados iguales</source>
        <translation>= sides equal</translation>
    </message>
    <message>
        <source>▲ lado más alto</source>
        <translation>▲ higher side</translation>
    </message>
    <message>
        <source>Informe de un puesto</source>
        <translation>Job report</translation>
    </message>
    <message>
        <source>del %1 al %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>Evaluaciones:</source>
        <translation>Assessments:</translation>
    </message>
    <message>
        <source>Puntuaciones por tarea y lado</source>
        <translation>Scores by task and side</translation>
    </message>
    <message>
        <source>Tarea</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Lado</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Fecha</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Nivel</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>▲ lado más alto: cuando se evalúan los dos lados de una tarea, el método toma el de mayor puntuación. Nivel: el nivel de actuación.</source>
        <translation>▲ higher side: when both sides of a task are assessed, the method takes the one with the higher score. Level: the action level.</translation>
    </message>
    <message>
        <source>falta el módulo de hojas de cálculo %1</source>
        <translation>the spreadsheet module %1 is missing</translation>
    </message>
    <message>
        <source>el módulo de hojas de cálculo %1 no se puede cargar</source>
        <translation>the spreadsheet module %1 cannot be loaded</translation>
    </message>
    <message>
        <source>%1 no es un módulo de hojas de cálculo de Kintora</source>
        <translation>%1 is not a Kintora spreadsheet module</translation>
    </message>
    <message>
        <source>el módulo de hojas de cálculo %1 es de otra versión de Kintora</source>
        <translation>the spreadsheet module %1 is from another version of Kintora</translation>
    </message>
    <message>
        <source>no hay memoria suficiente</source>
        <translation>there is not enough memory</translation>
    </message>
    <message>
        <source>no se pudo crear el archivo temporal en %1</source>
        <translation>the temporary file could not be created in %1</translation>
    </message>
    <message>
        <source>no se pudo escribir el archivo temporal en %1 (¿está lleno el disco?)</source>
        <translation>the temporary file could not be written in %1 (is the disk full?)</translation>
    </message>
    <message>
        <source>los datos no caben en una hoja de cálculo</source>
        <translation>the data do not fit in a spreadsheet</translation>
    </message>
    <message>
        <source>Evaluaciones</source>
        <translation>Assessments</translation>
    </message>
    <message>
        <source>No se pudo guardar la hoja de cálculo &quot;%1&quot;: %2</source>
        <translation>Could not save the spreadsheet &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Respuesta tomada de la foto (%1)</source>
        <translation>Answer taken from the photo (%1)</translation>
    </message>
    <message>
        <source>%1 s</source>
        <comment>seconds</comment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1–%2 s</source>
        <comment>a period, in seconds</comment>
        <translation>%1–%2 s</translation>
    </message>
    <message>
        <source>Línea de tiempo</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Peor postura: %1 (puntuación %2)</source>
        <translation>Worst posture: %1 (score %2)</translation>
    </message>
    <message>
        <source>Postura mantenida más tiempo: %1 (%2, puntuación %3)</source>
        <translation>Posture held longest: %1 (%2, score %3)</translation>
    </message>
    <message>
        <source>Tiempo en cada nivel de actuación:</source>
        <translation>Time at each action level:</translation>
    </message>
    <message>
        <source>Nivel %1:</source>
        <translation>Level %1:</translation>
    </message>
    <message>
        <source>%1 %</source>
        <comment>a share of time, in percent</comment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Tiempo puntuado:</source>
        <translation>Time scored:</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>ninguno</source>
        <translation>none</translation>
    </message>
    <message>
        <source>y %1 más</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>Periodos de puntuación %1 o más durante %2 o más:</source>
        <translation>Periods at a score of %1 or more for %2 or more:</translation>
    </message>
    <message>
        <source>una postura mantenida más de un minuto</source>
        <translation>a posture held more than a minute</translation>
    </message>
    <message>
        <source>la peor postura %1 veces por minuto</source>
        <translation>the worst posture %1 times a minute</translation>
    </message>
    <message>
        <source>propone contracción estática o repetida</source>
        <translation>proposes static or repeated muscle use</translation>
    </message>
    <message>
        <source>Uso muscular:</source>
        <translation>Muscle use:</translation>
    </message>
    <message>
        <source>Vídeo del ciclo de trabajo</source>
        <translation>Video of the work cycle</translation>
    </message>
    <message>
        <source>Vídeo:</source>
        <translation>Video:</translation>
    </message>
    <message>
        <source>Duración:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Fotograma de la foto:</source>
        <translation>Frame of the photo:</translation>
    </message>
    <message>
        <source>No se analizó ningún lado del vídeo.</source>
        <translation>No side of the video was analysed.</translation>
    </message>
    <message>
        <source>la peor postura no se repite</source>
        <translation>the worst posture is not repeated</translation>
    </message>
</context>
<context>
    <name>kintora::results</name>
    <message>
        <source>verde</source>
        <translation>green</translation>
    </message>
    <message>
        <source>amarillo</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>naranja</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>rojo</source>
        <translation>red</translation>
    </message>
    <message>
        <source>Nivel de actuación 1: postura aceptable si no se mantiene ni se repite durante mucho tiempo.</source>
        <translation>Action level 1: posture acceptable if not held or repeated for long periods.</translation>
    </message>
    <message>
        <source>Nivel de actuación 2: conviene investigar más; pueden hacer falta cambios.</source>
        <translation>Action level 2: investigate further; changes may be needed.</translation>
    </message>
    <message>
        <source>Nivel de actuación 3: hay que investigar y hacer cambios pronto.</source>
        <translation>Action level 3: investigate further and change soon.</translation>
    </message>
    <message>
        <source>Nivel de actuación 4: hay que investigar y hacer cambios de inmediato.</source>
        <translation>Action level 4: investigate and implement change now.</translation>
    </message>
</context>
<context>
    <name>kintora::ui::Animate</name>
    <message>
        <source>Animación</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Clip de vídeo animado</source>
        <translation>Animated video clip</translation>
    </message>
</context>
<context>
    <name>kintora::ui::ExitButton</name>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>kintora::ui::FileDialogs</name>
    <message>
        <source>Guardar evaluación</source>
        <translation>Save assessment</translation>
    </message>
    <message>
        <source>Abrir evaluación</source>
        <translation>Open assessment</translation>
    </message>
    <message>
        <source>Guardar informe</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Evaluaciones RULA (*.rula)</source>
        <translation>RULA assessments (*.rula)</translation>
    </message>
    <message>
        <source>Documentos PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
</context>
</TS>
