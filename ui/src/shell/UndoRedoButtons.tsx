import './UndoRedoButtons.css';

export interface HistoryControls {
  canUndo: boolean;
  canRedo: boolean;
  onUndo: () => void;
  onRedo: () => void;
}

export function UndoRedoButtons({ canUndo, canRedo, onUndo, onRedo }: HistoryControls) {
  return (
    <div className="vuo-undo-redo">
      <button type="button" className="vuo-undo-redo__button" aria-label="Undo" disabled={!canUndo} onClick={onUndo}>
        ↶
      </button>
      <button type="button" className="vuo-undo-redo__button" aria-label="Redo" disabled={!canRedo} onClick={onRedo}>
        ↷
      </button>
    </div>
  );
}
